/*
 * Builds the surroundings in which the dictionary module is tested: a database fixture, a form
 * control, the module itself and two small forms with known German texts. SetUp creates the
 * control before the module and TearDown frees them in reverse, since the module binds itself to
 * the control. Further helpers put texts into the dictionary through its stored procedures, read
 * registrations back from the database and operate grid cells as a user would.
 */
#include "fixture.h"

#include <QLineEdit>

#include "components/grid/dbgrid.h"
#include "components/griddialogs/inlineedit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "admin/language/sprache.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"

// Lets the test framework print a QString readably; the quotes make empty texts and blanks at the
// ends visible.
std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << '"' << s.toStdString() << '"';
}

void SpracheTest::SetUp()
{
    DataGlobalFixture::SetUp();
    m_pc = new TMDIProcessControl_MV();
    MDIProcessControl_MV = m_pc;
    m_sp = std::make_unique<TDM_Sprache>();
    DM_Sprache = m_sp.get();
    // Calls for the editor are only recorded with their preset, so no window opens during a test.
    m_sp->EditorOeffnen = [this](const QString& vorgabe) { m_editorAufrufe << vorgabe; };
}

void SpracheTest::TearDown()
{
    // Forms go first, while the module and the control that serve their events still exist.
    formenFreigeben();
    m_sp.reset();
    DM_Sprache = nullptr;
    delete m_pc;
    m_pc = nullptr;
    DataGlobalFixture::TearDown();
}

void SpracheTest::formenFreigeben()
{
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms()) {
        // Forms with a parent widget are left out, because the parent deletes them.
        if (!f->isReleased() && !f->parentWidget())
            f->free();
    }
    mv::vcl::processMessages();
    // Qt does not reliably carry out deferred deletions in a plain pass of the event loop, so they
    // are forced here before the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The German text must be stored first, as the foreign texts refer to it by its key. Apostrophes
// are doubled because the texts stand inside SQL literals: Geht's becomes Geht''s.
void SpracheTest::text(const QString& objekt, const QString& deutsch, const QMap<QString, QString>& fremd)
{
    const QString schluessel = TDM_Sprache::_Master_Schluessel(deutsch);
    QString d = deutsch;
    d.replace(QLatin1Char('\''), QStringLiteral("''"));
    // One call of arg with three values fills the places in a single pass, so a %1 inside the text
    // itself is not replaced.
    exec(QStringLiteral("execute procedure SPRACHE_MASTER_IU '%1', '%2', '%3'").arg(schluessel, d, objekt));
    for (auto it = fremd.cbegin(); it != fremd.cend(); ++it) {
        QString f = it.value();
        f.replace(QLatin1Char('\''), QStringLiteral("''"));
        exec(QStringLiteral("execute procedure SPRACHE_FREMD_IU '%1', '%2', '%3'").arg(it.key(), schluessel, f));
    }
}

QStringList SpracheTest::registriertUnter(const QString& deutsch)
{
    QStringList objekte;
    // A transaction of its own reads the tables directly, independent of what the module holds in
    // memory. An unregistered text gives an empty list.
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    t.start();
    mv::db::Query q(m_db.get(), &t);
    q.setSql(QStringLiteral("select OBJEKT_NAME from SPRACHE_OBJEKT where MASTER_TEXT_INDEX = :I order by 1"));
    q.paramByName(QStringLiteral("I")).setAsString(TDM_Sprache::_Master_Schluessel(deutsch));
    q.open();
    for (; !q.eof(); q.next())
        objekte << q.fieldByName(QStringLiteral("OBJEKT_NAME")).asString();
    q.close();
    t.commit();
    return objekte;
}

TFTestKunden::TFTestKunden(QWidget* owner) : TFQuorForm_MV(owner)
{
    setCaption(QStringLiteral("Kundenstamm"));
    auto* b = new QPushButton(QStringLiteral("Speichern"), this);
    b->setObjectName(QStringLiteral("btnSpeichern"));
    b->setToolTip(QStringLiteral("Daten speichern"));
    auto* l = new QLabel(QStringLiteral("Suchname"), this);
    l->setObjectName(QStringLiteral("lblSuchname"));
}

// Shares no text with TFTestKunden, so registrations of the two classes can be told apart.
TFTestLager::TFTestLager(QWidget* owner) : TFQuorForm_MV(owner)
{
    setCaption(QStringLiteral("Lagerorte"));
    auto* l = new QLabel(QStringLiteral("Lagerplatz"), this);
    l->setObjectName(QStringLiteral("lblLagerplatz"));
}

bool zelleSchreiben(mv::comp::TwowCustomDBGrid* grid, int zeile, const QString& spalte, const QString& text)
{
    grid->SetIndex(zeile);
    mv::comp::TwowDBGridColumn* c = grid->Columns().ColumnByName(spalte);
    // False means that the column is missing or the grid refuses the edit, for instance in a
    // read-only column.
    if (!c || !mv::comp::StartInlineEdit(*grid, *c))
        return false;
    auto* editor = qobject_cast<QLineEdit*>(mv::comp::InlineEditor(*grid));
    if (!editor)
        return false;
    editor->setText(text);
    mv::comp::EndInlineEdit(*grid, true);
    return true;
}

QString rasterZelle(mv::comp::TwowCustomDBGrid* grid, int zeile, const QString& spalte)
{
    return grid->GetAsStringByIndex(zeile, spalte);
}
