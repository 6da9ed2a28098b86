/*
 * Builds the export dialog and carries an export from the grid to a file or the clipboard. The
 * opener sets Grid and Verzeichnis before the first show, because that show proposes the file path
 * from Verzeichnis. Choosing a format goes through SetFormat, which rewrites the path, while
 * typing a path updates Verzeichnis, so the folder survives a later change of format. A click on
 * the export button reads the grid once into a TGridTabelle, and the log and the output both work
 * from that table.
 */
#include "output/export/exportwwgrid.h"

#include <QApplication>
#include <optional>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/services/shellstart.h"
#include "output/export/exporthistorie.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/vcl/components.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "platform/win/files.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

TFExportwwGrid::TFExportwwGrid(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FExportwwGrid"));
    setCaption(QStringLiteral("Export von Daten"));
    auto* haupt = new QVBoxLayout(this);
    ipKopf = new mv::comp::TInfoPanel(this);
    ipKopf->setObjectName(QStringLiteral("ipKopf"));
    ipKopf->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    ipKopf->SetTitle(QStringLiteral("Export von Daten"));
    ipKopf->SetCaption(QStringLiteral(
        "Hier erhalten Sie die Option, Daten aus der aktuellen Tabelle nach Angabe und Auswahl verschiedener "
        "Parameter für die Weiterverarbeitung in anderen Programmen zu exportieren. Geben Sie Ihre Auswahl und das "
        "gewünschte Format sowie das Ziel für den Export der Daten an."));
    ipKopf->setMinimumHeight(70);
    haupt->addWidget(ipKopf);

    auto* daten = new QGroupBox(QStringLiteral("Auswahl der Daten & Format"), this);
    auto* dl = new QHBoxLayout(daten);
    // Radio buttons exclude one another among those with the same parent, so rows, format and
    // target each need a group box of their own. With a shared parent, picking a format would
    // uncheck the target.
    auto* auswahl = new QGroupBox(QStringLiteral("Auswahl"), daten);
    auto* al = new QVBoxLayout(auswahl);
    rbAlleDatensaetze = new QRadioButton(QStringLiteral("Alle Datensätze"), auswahl);
    rbAlleDatensaetze->setObjectName(QStringLiteral("rbAlleDatensaetze"));
    rbAlleDatensaetze->setChecked(true);
    rbAuswahl = new QRadioButton(QStringLiteral("Auswahl"), auswahl);
    rbAuswahl->setObjectName(QStringLiteral("rbAuswahl"));
    al->addWidget(rbAlleDatensaetze);
    al->addWidget(rbAuswahl);
    auto* format = new QGroupBox(QStringLiteral("Format"), daten);
    auto* fl = new QVBoxLayout(format);
    // Creates one format button and stores it in the given member. This lambda borrows locals and
    // is used only in the constructor; the connected one captures just this, as it runs long
    // after. Qt unchecks the old button before the new one reports toggled(true), so Format()
    // already yields the new choice, and the toggled(false) of the old button is ignored.
    const auto radio = [&](QRadioButton*& rb, const char* name, const QString& text) {
        rb = new QRadioButton(text, format);
        rb->setObjectName(QString::fromLatin1(name));
        fl->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                SetFormat(Format());
        });
    };
    radio(rbExcel, "rbExcel", QStringLiteral("Excel"));
    radio(rbXML, "rbXML", QStringLiteral("XML"));
    radio(rbTabText, "rbTabText", QStringLiteral("Text: Tabulator-Text"));
    radio(rbHTML, "rbHTML", QStringLiteral("HTML"));
    radio(rbCSV, "rbCSV", QStringLiteral("Text: CSV"));
    radio(rbFormatiert, "rbFormatiert", QStringLiteral("Text: formatiert"));
    // XML cannot be picked here, but the button must exist: its place in formatKnoepfe() keeps the
    // later buttons on their enum values.
    rbXML->setEnabled(false);
    dl->addWidget(auswahl);
    dl->addWidget(format);
    haupt->addWidget(daten);

    auto* ziel = new QGroupBox(QStringLiteral("Ziel für den Export"), this);
    auto* zl = new QGridLayout(ziel);
    rbZwischenablage = new QRadioButton(QStringLiteral("Zwischenablage (zum Einfügen in andere Dokumente)"), ziel);
    rbZwischenablage->setObjectName(QStringLiteral("rbZwischenablage"));
    rbZwischenablage->setChecked(true);
    rbDatei = new QRadioButton(QStringLiteral("Datei"), ziel);
    rbDatei->setObjectName(QStringLiteral("rbDatei"));
    edtDatei = new QLineEdit(ziel);
    edtDatei->setObjectName(QStringLiteral("edtDatei"));
    btnVerzeichnis = new QPushButton(QStringLiteral("..."), ziel);
    btnVerzeichnis->setObjectName(QStringLiteral("btnVerzeichnis"));
    btnVerzeichnis->setToolTip(QStringLiteral("Zielverzeichnis auswählen"));
    cbAnzeigen = new QCheckBox(QStringLiteral("Nach Export Datei anzeigen"), ziel);
    cbAnzeigen->setObjectName(QStringLiteral("cbAnzeigen"));
    zl->addWidget(rbZwischenablage, 0, 0, 1, 3);
    zl->addWidget(rbDatei, 1, 0);
    zl->addWidget(edtDatei, 1, 1);
    zl->addWidget(btnVerzeichnis, 1, 2);
    zl->addWidget(cbAnzeigen, 2, 1);
    auto* hinweis = new QLabel(
        QStringLiteral("Es wird das jeweilige Benutzerverzeichnis vorgegeben. \r\n\r\nEine im Zielverzeichnis vorhandene "
                       "Datei wird mit dem Export der aktuellen Daten überschrieben. Gegebenfalls speichern Sie die "
                       "aktuelle Datei unter einem neuen Dateinamen.\r\n\r\nBitte verwenden Sie keine Netzlaufwerks- "
                       "angaben. Diese werden nicht unterstützt."),
        ziel);
    hinweis->setObjectName(QStringLiteral("lblExportInDatei"));
    hinweis->setWordWrap(true);
    zl->addWidget(hinweis, 3, 0, 1, 3);
    haupt->addWidget(ziel);

    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnExportieren = new QPushButton(QStringLiteral("Exportieren"), this);
    btnExportieren->setObjectName(QStringLiteral("btnExportieren"));
    btnExportieren->setToolTip(QStringLiteral("Daten exportieren"));
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    fuss->addWidget(btnExportieren);
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);
    setCancelButton(btnSchliessen);
    setModalResultButton(btnSchliessen, mv::vcl::mrCancel);

    connect(rbZwischenablage, &QRadioButton::toggled, this, [this] { ZielGeaendert(); });
    connect(rbDatei, &QRadioButton::toggled, this, [this] { ZielGeaendert(); });
    // textEdited comes only from the user's editing, textChanged also from setText. So a path
    // proposed by SetFormat refreshes the export button but does not count as a folder the user
    // typed.
    connect(edtDatei, &QLineEdit::textEdited, this, [this] { DateiGeaendert(); });
    connect(edtDatei, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(btnVerzeichnis, &QPushButton::clicked, this, [this] { _Verzeichnis_Auswaehlen(); });
    connect(btnExportieren, &QPushButton::clicked, this, [this] { btn_ExportierenClick(); });
    // The clipboard button was checked before the signals were connected, so this first call is
    // needed to switch off the file fields.
    ZielGeaendert();
}

// The order is that of TGridExportFormat, as Format() turns a position into an enum value and
// SetFormat() does the reverse: position 3 is rbHTML, and HTML is 3. A new format has to go in at
// the same place in both.
QList<QRadioButton*> TFExportwwGrid::formatKnoepfe() const
{
    return {rbExcel, rbXML, rbTabText, rbHTML, rbCSV, rbFormatiert};
}

// Only the first show of an instance sets the defaults; a later one keeps the format and path the
// user left.
void TFExportwwGrid::doShow()
{
    if (!m_gezeigt) {
        m_gezeigt = true;
        FQuorForm_MVShow();
    }
    TFQuorForm_MV::doShow();
}

// Needs Grid and Verzeichnis to be set already. Without a grid the choice of selected rows is off.
void TFExportwwGrid::FQuorForm_MVShow()
{
    rbAuswahl->setEnabled(Grid && Grid->MultiSelect);
    // This triggers SetFormat only if the button was not checked yet; the explicit call below
    // writes the proposed path in either case.
    rbExcel->setChecked(true);
    SetFormat(TGridExportFormat::Excel);
}

// Before the first show no format button is checked, and the answer is then Excel.
TGridExportFormat TFExportwwGrid::Format() const
{
    const QList<QRadioButton*> k = formatKnoepfe();
    for (int i = 0; i < k.size(); ++i)
        if (k[i]->isChecked())
            return TGridExportFormat(i);
    return TGridExportFormat::Excel;
}

void TFExportwwGrid::SetFormat(TGridExportFormat format)
{
    formatKnoepfe().at(int(format))->setChecked(true);
    edtDatei->setText(T_dataGlobal::_Pfad_Mit_Backslash(Verzeichnis) + GridExportDateiname(format));
}

// Switching the target runs this twice, once for each button; each run derives the state afresh
// from rbDatei.
void TFExportwwGrid::ZielGeaendert()
{
    const bool datei = rbDatei->isChecked();
    edtDatei->setEnabled(datei);
    btnVerzeichnis->setEnabled(datei);
    cbAnzeigen->setEnabled(datei);
    updateButtons();
}

// Keeps the folder part with its separator, whichever of the two kinds comes last:
// C:\Daten\neu.txt gives C:\Daten\. In a bare name both searches give -1, and the folder stays as
// it was.
void TFExportwwGrid::DateiGeaendert()
{
    const QString pfad = edtDatei->text();
    const qsizetype trenner = qMax(pfad.lastIndexOf(u'/'), pfad.lastIndexOf(u'\\'));
    if (trenner >= 0)
        Verzeichnis = pfad.left(trenner + 1);
}

void TFExportwwGrid::updateButtons()
{
    btnExportieren->setEnabled(rbZwischenablage->isChecked()
                               || (rbDatei->isChecked() && !edtDatei->text().trimmed().isEmpty()));
}

void TFExportwwGrid::_Verzeichnis_Auswaehlen()
{
    // Only the name part goes into the dialog as the proposal; datei comes back with the chosen
    // file.
    QString datei = QFileInfo(mv::win::localPath(edtDatei->text())).fileName();
    if (_Datei_Dialog(this, QString(), QStringLiteral("Alle Dateien|*.*"), Aktuelles_Benutzerverzeichnis,
                      QStringLiteral("Datei für Export auswählen"), datei, false, false, false, false)) {
        // setText sends no textEdited, so the folder has to be taken over by an explicit call.
        edtDatei->setText(datei);
        DateiGeaendert();
    }
}

// Completes the name, reads the rows, logs them and then writes them. Nothing here closes the
// dialog, so the user can correct a refused name or run another export.
void TFExportwwGrid::btn_ExportierenClick()
{
    // Grid is a QPointer and turns null if the grid is destroyed while the dialog is open.
    if (!Grid)
        return;
    try {
        const TGridExportFormat format = Format();
        QString datei = edtDatei->text();
        // a name without an extension of up to four letters gets the format's
        if (!datei.right(5).contains(u'.'))
            datei += GridExportEndung(format);
        // The field shows the completed name, for the clipboard as well. With Excel, "Export"
        // becomes "Export.slk", while "Export.html" stays, since its last five characters hold a
        // point.
        edtDatei->setText(datei);
        const TGridTabelle tabelle = GridTabelle(*Grid, rbAuswahl->isChecked());
        // Logging comes before the target is checked, so the log also holds attempts that stop
        // below at a bad name or folder. A std::exception while logging is caught and shown there,
        // and the export goes on.
        if (_dataGlobal && _dataGlobal->GridExport_Historie_Speichern.trimmed().toUpper() == QLatin1String("J"))
            _In_Historie_Speichern(tabelle);

        if (rbDatei->isChecked()) {
            const QFileInfo info(mv::win::localPath(datei));
            const QString pfad = info.absoluteFilePath();
            // characters no file name may hold; the folder separator stays
            static const QString verboten = QStringLiteral("\"*<>?|");
            // The whole absolute path is checked, folders included, so the colon behind a drive
            // letter must not be in the set.
            bool ungueltig = false;
            for (QChar c : pfad)
                ungueltig = ungueltig || verboten.contains(c);
            if (ungueltig) {
                messageDlg(QStringLiteral("Der Dateiname enthält ungültige Zeichen.\r\nBitte prüfen Sie Ihre Angabe."),
                           MsgType::Information, mv::vcl::mbOK);
                return;
            }
            // mkpath creates missing parent folders too and also succeeds if the folder already
            // exists.
            if (!QDir().mkpath(info.absolutePath())) {
                messageDlg(QStringLiteral("Das Verzeichnis konnte nicht angelegt werden.\r\nBitte stellen Sie sicher, "
                                          "daß Sie das Recht\r\nzum Erstellen von Verzeichnissen auf dem\r\n"
                                          "betreffenden Computer haben."),
                           MsgType::Information, mv::vcl::mbOK);
                return;
            }
            QString fehler;
            bool ok = false;
            {
                // The inner block ends the wait cursor before a message below appears.
                mv::vcl::WaitCursor sanduhr;
                ok = mv::win::writeFileAtomically(pfad, GridExportDatei(tabelle, format), &fehler);
            }
            // Hands a write error to the catch below, which also takes the exceptions thrown while
            // the table is read or the text is built.
            if (!ok)
                throw std::runtime_error(fehler.toStdString());
            if (QFileInfo::exists(pfad)) {
                messageDlg(QStringLiteral("Die Daten wurden erfolgreich in die Datei \"") + datei
                               + QStringLiteral("\" exportiert."),
                           MsgType::Information, mv::vcl::mbOK);
                if (_dataGlobal && cbAnzeigen->isChecked())
                    _Ergebnis_Zeigen(_dataGlobal->_Datei_Oeffnen(pfad), QStringLiteral("_Datei_Oeffnen"));
            }
        } else {
            // The clipboard gets the text as Unicode, without the Windows-1252 conversion that
            // GridExportDatei makes for a file.
            if (QClipboard* cb = QApplication::clipboard())
                cb->setText(GridExportText(tabelle, format));
            messageDlg(QStringLiteral("Die Daten wurden erfolgreich in die Zwischenablage exportiert."),
                       MsgType::Information, mv::vcl::mbOK);
        }
    } catch (const std::exception& e) {
        const QString text = QString::fromLocal8Bit(e.what());
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFExportwwGrid.btn_ExportierenClick()"),
                                        QStringLiteral("Fehler beim Erstellen der Exportdatei.\r\n") + text, text, &e);
    }
}

// Logs the rows handed in as CSV, whatever format the user chose. Grid must not be null here;
// btn_ExportierenClick has checked it. Success and failure both end up in r, so the result is
// shown in one place.
void TFExportwwGrid::_In_Historie_Speichern(const TGridTabelle& tabelle)
{
    // Held in an optional so that it can end before the function does: the reset() below gives the
    // normal cursor back before the result is shown, after an exception too.
    std::optional<mv::vcl::WaitCursor> sanduhr(std::in_place);
    TErgebnis<> r;
    try {
        // the rows as comma-separated text, as the log keeps them (built
        // directly: the user's clipboard stays untouched)
        const QString daten = GridExportText(tabelle, TGridExportFormat::CSV);
        QString sql;
        // A query is logged with its statement, another kind of dataset with its class and object
        // name; without a dataset the text stays empty.
        mv::db::DataSet* ds = Grid->DataSource() ? Grid->DataSource()->dataSet() : nullptr;
        if (auto* q = qobject_cast<mv::db::Query*>(ds))
            sql = q->sql();
        else if (ds)
            sql = mv::vcl::componentClassName(ds) + QStringLiteral(": ") + ds->objectName();
        QString formular;
        // Climbs the parents to the nearest enclosing form; if there is none, the name stays
        // empty.
        for (QObject* o = Grid->parent(); o; o = o->parent())
            if (auto* f = qobject_cast<mv::vcl::Form*>(o)) {
                formular = f->objectName();
                break;
            }
        r = _Export_Protokollieren({Aktueller_Anmeldename, sql, daten, Grid->objectName(), formular});
    } catch (const std::exception& e) {
        r = TErgebnis<>::Fehler(QStringLiteral("Problem beim Protokollieren."), e);
    }
    sanduhr.reset();
    _Ergebnis_Zeigen(r, QStringLiteral("TFExportwwGrid._In_Historie_Speichern()"));
}
