/*
 * Lets a user run a query, look at its rows and export them. A run passes from the text field
 * through the keyword check and the sequence check to m_abfrage; after that the grid columns are
 * rebuilt from the fields of the opened query, and the panel title takes the row count and the
 * time. The grid reads the query through dsErgebnis, which is taken off the grid before columns
 * and rows change and is put back only after a successful run. Closing the window also ends the
 * query's transaction.
 */
#include "output/export/sqlexport.h"

#include <QApplication>
#include <optional>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/services/shellstart.h"
#include "output/export/exportaufrufe.h"
#include "output/export/sqlabfrage.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/text/win1252.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "platform/win/files.h"
#include "platform/db/fehlertext.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {
const QString kErgebnis = QStringLiteral("Ergebnismenge");
}

TFExport::TFExport(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FExport"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("SQL-Editor / Datenexport"));
    resize(900, 640);  // the designed size; a stored layout replaces it
    // Has to exist before dsErgebnis is given its query further down.
    m_abfrage = new TSQLAbfrage(this);

    auto* haupt = new QVBoxLayout(this);
    ipKopf = new mv::comp::TInfoPanel(this);
    ipKopf->setObjectName(QStringLiteral("ipKopf"));
    ipKopf->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    ipKopf->SetTitle(QStringLiteral("SQL-Editor / Datenexport"));
    ipKopf->SetCaption(QStringLiteral("Ermitteln von Datensätzen aufgrund von SQL-Anweisungen. Die Ergebnismenge kann "
                                      "exportiert werden. Es sind nur Abfrage-Anweisungen (SELECT) erlaubt."));
    ipKopf->setMinimumHeight(60);
    haupt->addWidget(ipKopf);

    ipSQL = new mv::comp::TInfoPanel(this);
    ipSQL->setObjectName(QStringLiteral("ipSQL"));
    ipSQL->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptTitlePanel);
    ipSQL->SetTitle(QStringLiteral("SQL-Anweisung (Ausführen mit [F9])"));
    auto* sl = new QVBoxLayout(ipSQL);
    sl->setContentsMargins(4, 26, 4, 4);
    memSQL = new QPlainTextEdit(ipSQL);
    memSQL->setObjectName(QStringLiteral("memSQL"));
    sl->addWidget(memSQL);
    haupt->addWidget(ipSQL, 1);

    ipErgebnis = new mv::comp::TInfoPanel(this);
    ipErgebnis->setObjectName(QStringLiteral("ipErgebnis"));
    ipErgebnis->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptTitlePanel);
    ipErgebnis->SetTitle(kErgebnis);
    auto* el = new QVBoxLayout(ipErgebnis);
    el->setContentsMargins(4, 26, 4, 4);
    dsErgebnis = new mv::db::DataSource(this);
    dsErgebnis->setObjectName(QStringLiteral("dsErgebnis"));
    dsErgebnis->setDataSet(m_abfrage->Query());
    grdErgebnis = new mv::comp::TwowDBGrid(ipErgebnis);
    grdErgebnis->setObjectName(QStringLiteral("grdErgebnis"));
    grdErgebnis->MultiSelect = true;
    el->addWidget(grdErgebnis);
    haupt->addWidget(ipErgebnis, 2);

    auto* fuss = new QHBoxLayout();
    // The pointer comes in by reference, so that the member itself is set. The buttons enter the
    // footer in the order of the calls, and the stretch between the calls pushes the last two to
    // the right.
    const auto knopf = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        if (!hint.isEmpty())
            b->setToolTip(hint);
        fuss->addWidget(b);
    };
    knopf(btnSQLLaden, "btnSQLLaden", QStringLiteral("SQL laden"), QStringLiteral("Dokument / Datei öffnen"));
    knopf(btnSQLSpeichern, "btnSQLSpeichern", QStringLiteral("SQL speichern"), QString());
    knopf(btnSQLAusfuehren, "btnSQLAusfuehren", QStringLiteral("SQL ausführen"),
          QStringLiteral("Ansicht / Auswahl aktualisieren"));
    fuss->addStretch(1);
    knopf(btnExportieren, "btnExportieren", QStringLiteral("Exportieren"), QString());
    knopf(btnSchliessen, "btnSchliessen", QStringLiteral("Schließen"), QString());
    haupt->addLayout(fuss);

    connect(btnSQLLaden, &QPushButton::clicked, this, [this] { btnSQLLadenClick(); });
    connect(btnSQLSpeichern, &QPushButton::clicked, this, [this] { btnSQLSpeichernClick(); });
    connect(btnSQLAusfuehren, &QPushButton::clicked, this, [this] { btnSQLAusfuehrenClick(); });
    connect(btnExportieren, &QPushButton::clicked, this, [this] { btnExportierenClick(); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
}

TFExport::~TFExport() = default;

void TFExport::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Key 0 marks F9 as handled, and the base class is not called for it, so the form's general
    // key handling does not see it.
    if (args.key == Qt::Key_F9) {
        args.key = 0;
        btnSQLAusfuehrenClick();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

void TFExport::doClose(mv::vcl::CloseAction& action)
{
    // An error while closing the query or committing does not keep the window open: the base class
    // step and the Free action still follow.
    try {
        m_abfrage->Beenden();
    } catch (const std::exception&) {
    }
    TFQuorForm_MV::doClose(action);
    // Set after the base call, so that Free holds whatever the base class has chosen.
    action = mv::vcl::CloseAction::Free;
}

// Gives the grid one column for each field, in field order. The query must be open, since the
// columns are taken from its fields.
void TFExport::spaltenAufbauen()
{
    grdErgebnis->BeginUpdate();
    grdErgebnis->SetDataSource(nullptr);
    grdErgebnis->Columns().Clear();
    // the grid keeps its rows when the query closes; those of the statement
    // before would stand in for the new ones
    grdErgebnis->Clear();
    for (mv::db::Field* f : m_abfrage->Query()->fields()) {
        // The name is compared without regard to case. The format goes to the field and to the
        // column as well, because the width is later measured with the column's format.
        if (f->fieldName().toUpper() == QLatin1String("KALKEKPREIS"))
            f->setDisplayFormat(QStringLiteral("0.00"));
        mv::comp::TwowDBGridColumn* c = grdErgebnis->Columns().Add();
        c->SetName(f->fieldName());
        c->SetFieldName(f->fieldName());
        c->SetTitle(f->displayLabel());
        if (f->fieldName().toUpper() == QLatin1String("KALKEKPREIS"))
            c->SetFormatString(QStringLiteral("0.00"));
    }
    grdErgebnis->SetDataSource(dsErgebnis);
    grdErgebnis->EndUpdate();
    // Comes last because it reads the rows, titles and formats through the grid, which has its
    // source again only now.
    spaltenbreitenAnpassen();
}

void TFExport::spaltenbreitenAnpassen()
{
    // each column as wide as its title and the widest value of the first
    // rows, so that nothing is cut; very long texts stop at a width that
    // still leaves room for other columns
    constexpr int kZeilen = 200;
    constexpr int kRand = 12;
    constexpr int kMindestens = 40;
    constexpr int kHoechstens = 500;
    const QFontMetrics zellen(grdErgebnis->Font());
    const QFontMetrics titel(grdErgebnis->TitleFont());
    // With no rows this is 0, and the title alone decides the width.
    const int zeilen = std::min(grdErgebnis->Count(), kZeilen);
    mv::comp::TwowDBGridColumns& spalten = grdErgebnis->Columns();
    for (int i = 0; i < spalten.Count(); ++i) {
        mv::comp::TwowDBGridColumn* c = spalten.Items(i);
        int breite = titel.horizontalAdvance(c->Title());
        for (int z = 0; z < zeilen; ++z) {
            const QString text = c->FormatValue(c->FormatString(), grdErgebnis->GetAsStringByIndex(z, c->Name()));
            // Measuring stops after 200 characters, which limits the work for long memo texts; a
            // text of that length normally exceeds the widest column anyway.
            breite = std::max(breite, zellen.horizontalAdvance(text.left(200)));
        }
        // A widest text of 20 gives 32 and is raised to 40, one of 100 gives 112, and one of 600
        // gives 612 and is cut to 500.
        c->SetWidth(std::clamp(breite + kRand, kMindestens, kHoechstens));
    }
}

void TFExport::ergebnisLeeren()
{
    m_abfrage->Query()->close();
    grdErgebnis->BeginUpdate();
    // The grid stays without a source until spaltenAufbauen attaches it again after the next
    // successful run.
    grdErgebnis->SetDataSource(nullptr);
    grdErgebnis->Columns().Clear();
    grdErgebnis->Clear();
    grdErgebnis->EndUpdate();
}

void TFExport::btnSQLAusfuehrenClick()
{
    const QString sql = memSQL->toPlainText();
    // The trimmed text serves this test only; the statement goes on exactly as it was typed.
    if (sql.trimmed().isEmpty()) {
        messageDlg(QStringLiteral("Bitte geben Sie eine SQL-Anweisung ein."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Shared by two refusals: the keyword check right below, and the sequence check, whose message
    // has to wait until the wait cursor is gone.
    const auto verweigern = [] {
        messageDlg(QStringLiteral("Die angegebene SQL-Anweisung enthält Befehle zur Datenmanipulation.\r\nEs sind "
                                  "jedoch nur Abfrage-Anweisungen erlaubt.\r\n\r\nDas aktuelle SQL wird nicht "
                                  "ausgeführt."),
                   MsgType::Warning, mv::vcl::mbOK);
    };
    // A refusal at this point leaves the earlier result and its title as they are, since nothing
    // has been touched yet.
    if (!_SQL_Nur_Abfrage(sql)) {
        verweigern();
        return;
    }
    // Held in an optional so that reset() can end the wait cursor before a message box opens, not
    // only at the end of the method.
    std::optional<mv::vcl::WaitCursor> sanduhr(std::in_place);
    bool verweigert = false;
    // The sequence check stands inside the try because it reads from the database and may raise
    // errors itself. Such an error is handled like a failed statement, and the statement is not
    // run.
    try {
        // views, procedures and functions that take numbers from a sequence
        // would move it even in the read-only transaction
        verweigert = m_abfrage->Nutzt_Nummernkreis(sql);
        if (!verweigert) {
            int sekunden = 0;
            int anzahl = 0;
            // The order counts: the columns need the opened query, and the title shows the new
            // numbers only when both steps have succeeded.
            m_abfrage->Ausfuehren(sql, sekunden, anzahl);
            spaltenAufbauen();
            ipErgebnis->SetTitle(QStringLiteral("Ergebnismenge [Anzahl Datensätze: ") + QString::number(anzahl)
                                 + QStringLiteral(" | Ausführungszeit: ") + QString::number(sekunden)
                                 + QStringLiteral(" Sekunden]"));
        }
    } catch (const std::exception& e) {
        // no rows of an earlier query stay behind a failed one
        try {
            // Clearing can fail too. Its error is dropped here, so that the user is told about the
            // first one, which is the cause.
            ergebnisLeeren();
        } catch (const std::exception&) {
        }
        ipErgebnis->SetTitle(kErgebnis);
        sanduhr.reset();
        messageDlg(QStringLiteral("Fehler beim Ausführen der SQL-Anweisung:\r\n") + mv::db::fehlerText(e),
                   MsgType::Warning, mv::vcl::mbOK);
    }
    // Reached after success, failure and refusal alike, so no row stays selected from before the
    // run.
    grdErgebnis->SelectNone();
    // Does nothing when the catch block has already ended the wait cursor.
    sanduhr.reset();
    if (verweigert)
        verweigern();
}

void TFExport::btnSQLLadenClick()
{
    QString datei;
    if (!_Datei_Dialog(this, QStringLiteral("sql"), QStringLiteral("SQL|*.sql|Text|*.txt"), Programm_Verzeichnis,
                       QStringLiteral("SQL laden"), datei, true, false, false, true))
        return;
    QFile f(mv::win::localPath(datei));
    // The bytes are read as Windows-1252, the encoding in which btnSQLSpeichernClick writes, so
    // umlauts survive saving and loading.
    if (f.open(QIODevice::ReadOnly))
        memSQL->setPlainText(mv::text::fromWin1252(f.readAll()));
}

void TFExport::btnSQLSpeichernClick()
{
    QString datei;
    if (!_Datei_Dialog(this, QStringLiteral("sql"), QStringLiteral("SQL|*.sql|Text|*.txt"), Programm_Verzeichnis,
                       QStringLiteral("SQL speichern"), datei, false, true, false, false))
        return;
    QString text = memSQL->toPlainText();
    // Existing CR LF pairs are first reduced to LF and then all LF are expanded. Expanding
    // directly would turn CR LF into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    // A last line without a line break gets one. An empty text stays empty, so the file then has
    // no bytes.
    if (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n")))
        text += QStringLiteral("\r\n");
    QString fehler;
    if (!mv::win::writeFileAtomically(mv::win::localPath(datei), mv::text::toWin1252(text), &fehler))
        messageDlg(fehler, MsgType::Error, mv::vcl::mbOK);
}

void TFExport::btnExportierenClick()
{
    // active() is asked first, so a closed query goes straight to the message. That is also the
    // state after a failed run, because ergebnisLeeren closes the query.
    if (m_abfrage->Query()->active() && !m_abfrage->Query()->isEmpty())
        _ExportGrid(grdErgebnis, Aktuelles_Benutzerverzeichnis);
    else
        messageDlg(QStringLiteral("Es sind keine Daten zum Exportieren vorhanden."), MsgType::Information,
                   mv::vcl::mbOK);
}
