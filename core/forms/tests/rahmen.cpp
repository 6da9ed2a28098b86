/*
 * Builds the surroundings the form tests run in and takes them down again. SetUp directs the
 * registry to a file in the temporary directory, installs the scripted message boxes, shows the
 * main window and then creates the form control. TearDown frees the open forms while window and
 * control still exist, and resets the store file last.
 */
#include "rahmen.h"

#include <QCoreApplication>

#include "core/forms/formsteuerung.h"
#include "platform/win/registry.h"

std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << '"' << s.toStdString() << '"';
}

void FormRahmenTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    mv::win::Registry::setDefaultStoreFile(m_dir.filePath(QStringLiteral("registry.json")));
    m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
    m_haupt = new mv::vcl::MdiMainWindow();
    mv::vcl::Screen::instance().setMainForm(m_haupt);
    m_haupt->resize(1200, 800);
    m_haupt->show();
    mv::vcl::processMessages();
    _Formularsteuerung_Erzeugen(nullptr);
}

void FormRahmenTest::formenFreigeben()
{
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms()) {
        if (f != m_haupt && !f->isReleased() && !f->parentWidget())
            f->free();
    }
    // The list is fetched again because freeing a form without a parent can take the forms
    // parented to it along.
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms()) {
        if (f != m_haupt && !f->isReleased())
            f->free();
    }
    abarbeiten();
}

void FormRahmenTest::abarbeiten()
{
    mv::vcl::processMessages();
    // Qt does not run deferred deletions from a plain processing of events outside an event loop,
    // so they are sent explicitly; the null receiver stands for every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FormRahmenTest::TearDown()
{
    formenFreigeben();
    m_haupt->free();
    m_haupt = nullptr;
    mv::vcl::Screen::instance().setMainForm(nullptr);
    _Formularsteuerung_Freigeben();
    m_boxen.reset();
    mv::win::Registry::setDefaultStoreFile(QString());
}

int FormRahmenTest::anzahlFormen(const QString& klasse)
{
    int n = 0;
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms()) {
        // A released form can stay in the list until its deletion has run and must not be counted.
        if (f->className() == klasse && !f->isReleased())
            ++n;
    }
    return n;
}

TFTestKunde::TFTestKunde(QWidget* owner) : TFQuorForm_MV(owner)
{
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(500, 320);
}

void TFTestKunde::FormCreate()
{
    ablauf << QStringLiteral("FormCreate");
}

TFTestArtikel::TFTestArtikel(QWidget* owner) : TFQuorForm_MV(owner)
{
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(420, 300);
}
