#pragma once
// The precompiled header of the test programs: the one of the windowed
// targets and the test frameworks every test source includes.
#include "pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
