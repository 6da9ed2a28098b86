#pragma once
// Test frame for the form framework: a main window with its MDI area shown
// offscreen, a registry store of the test's own, scripted message boxes, and
// the MDI form control with the layout store.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/quorform_mv.h"
#include "core/forms/usereinstellungen.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"

std::ostream& operator<<(std::ostream& os, const QString& s);

class FormRahmenTest : public ::testing::Test {
public:
    // lets waiting events run, released forms included
    static void abarbeiten();

protected:
    void SetUp() override;
    void TearDown() override;

    // frees every form but the main window and lets released ones go
    void formenFreigeben();
    // whether a living form of the class is open
    static int anzahlFormen(const QString& klasse);

    QTemporaryDir m_dir;
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;
};

// A business form as the later subsystems write them.
class TFTestKunde : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTestKunde(QWidget* owner = nullptr);
    QStringList ablauf;  // what the form saw

protected:
    void FormCreate() override;
};

class TFTestArtikel : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTestArtikel(QWidget* owner = nullptr);
};

// the main window's class: never registered
class TFHaupt : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFHaupt(QWidget* owner = nullptr) : TFQuorForm_MV(owner) {}
};
