/*
 * Starts each record object with today's date at midnight.
 */
#include "core/objects/recordobj.h"

TRecordObj::TRecordObj() : Datum(QDate::currentDate(), QTime(0, 0)) {}
