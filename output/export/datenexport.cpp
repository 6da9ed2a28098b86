/*
 * Runs the window in which a user picks a target file, arranges the columns and writes the records
 * of Quelle as CSV. On first show the window derives a settings key from the owner and name of
 * Quelle and fills a memory list from the stored columns plus the visible fields they do not name.
 * Grid and buttons work on that list only; saving is a separate step through dataDatenExport. The
 * export reads the list in its current state, saved or not, and builds the lines with CSV_Zeilen.
 * Quelle, and Betreff if wanted, must be set before the window is shown.
 */
#include "output/export/datenexport.h"

#include <QApplication>
#include <optional>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/services/dateihilfen.h"
#include "core/services/shellstart.h"
#include "output/export/datadatenexport.h"
#include "components/grid/dbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/components.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "platform/win/files.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

enum Spalte { spLfdNr = 0, spFeldname, spTitel, spFormat, spExport };

QString formatAnzeige(const QString& wert)
{
    // Both sides are trimmed, so an empty stored value finds the blank choice, whose value is a
    // single space. A pattern that is not among the choices is shown as it stands.
    for (const TCSVFormatWahl& w : CSV_Formatwahlen())
        if (w.Wert.trimmed() == wert.trimmed())
            return w.Anzeige;
    return wert;
}

struct Zeile {
    // A variant, so that a row without a stored number can be put back as null and is still
    // inserted on the next save.
    QVariant nummer;
    int lfdNr;
    QString feldname, titel, exportFlag, format;
};

} // namespace

TFDatenExport::TFDatenExport(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FDatenExport"));
    setCaption(QStringLiteral("Datenexport nach CSV"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    m_liste = T_dataDatenExport::Einstellungsliste(this);
    // Opened before buildControls, which connects the grid to this list.
    m_liste->open();
    buildControls();
    // the proposal: the user's folder and "Export.csv"
    edtZieldatei->setText(T_dataGlobal::_Pfad_Mit_Backslash(Aktuelles_Benutzerverzeichnis)
                          + QStringLiteral("Export.csv"));
    // Parented to the application and not to this window, so the instance outlives the dialog and
    // serves later ones.
    if (!dataDatenExport)
        dataDatenExport = new T_dataDatenExport(qApp);
}

TFDatenExport::~TFDatenExport() = default;

void TFDatenExport::buildControls()
{
    auto* haupt = new QVBoxLayout(this);
    ipKopf = new mv::comp::TInfoPanel(this);
    ipKopf->setObjectName(QStringLiteral("ipKopf"));
    ipKopf->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    ipKopf->SetTitle(QStringLiteral("Datenexport nach CSV"));
    ipKopf->SetCaption(QStringLiteral(
        "Hier werden die Daten der aktuellen Abfrage in eine CSV-Datei zur weiteren Verarbeitung exportiert. "
        "Klicken Sie auf den Schalter 'Export starten', um den Datenexport zu beginnen. Durch Aktivierung der "
        "entsprechenden Option kann zwischen Spaltentitel und Daten eine Leerzeile zur Trennung eingefügt werden. "
        "Sie haben danach optional die Möglichkeit, die CSV-Datei zu öffnen."));
    ipKopf->setMinimumHeight(70);
    haupt->addWidget(ipKopf);

    auto* ziel = new QGroupBox(QStringLiteral("Export-Ziel"), this);
    ziel->setObjectName(QStringLiteral("grpExportZiel"));
    auto* zl = new QGridLayout(ziel);
    zl->addWidget(new QLabel(QStringLiteral("Zieldatei"), ziel), 0, 0);
    edtZieldatei = new QLineEdit(ziel);
    edtZieldatei->setObjectName(QStringLiteral("edtZieldatei"));
    zl->addWidget(edtZieldatei, 0, 1);
    btnDatei = new QPushButton(QStringLiteral("..."), ziel);
    btnDatei->setObjectName(QStringLiteral("btnDatei"));
    btnDatei->setToolTip(QStringLiteral("CSV-Datei für Export auswählen"));
    zl->addWidget(btnDatei, 0, 2);
    cbZeilenumbruch = new QCheckBox(QStringLiteral("Zeilenumbruch in formatierten Texten entfernen"), ziel);
    cbZeilenumbruch->setObjectName(QStringLiteral("cbZeilenumbruch"));
    // This box and cbLeerzeile start checked, matching the defaults in TCSVExportOptionen.
    cbZeilenumbruch->setChecked(true);
    cbDateiOeffnen = new QCheckBox(QStringLiteral("CSV-Datei nach Export öffnen"), ziel);
    cbDateiOeffnen->setObjectName(QStringLiteral("cbDateiOeffnen"));
    cbLeerzeile = new QCheckBox(QStringLiteral("Leerzeile zwischen Titel und Daten einfügen"), ziel);
    cbLeerzeile->setObjectName(QStringLiteral("cbLeerzeile"));
    cbLeerzeile->setChecked(true);
    zl->addWidget(cbZeilenumbruch, 1, 1);
    zl->addWidget(cbDateiOeffnen, 2, 1);
    zl->addWidget(cbLeerzeile, 3, 1);
    btnDateiOeffnen = new QPushButton(QStringLiteral("Datei öffnen"), ziel);
    btnDateiOeffnen->setObjectName(QStringLiteral("btnDateiOeffnen"));
    btnDateiOeffnen->setToolTip(QStringLiteral("CSV-Datei öffnen"));
    // Stays off until an export in this window has succeeded; _SaveAsCSV switches it.
    btnDateiOeffnen->setEnabled(false);
    zl->addWidget(btnDateiOeffnen, 4, 1);
    auto* hinweis = new QLabel(QStringLiteral("Hinweis:\r\nAls Spaltentrennzeichen wird\r\ndas Semikolon (;) verwendet."),
                               ziel);
    hinweis->setObjectName(QStringLiteral("lblHinweis"));
    zl->addWidget(hinweis, 1, 2, 3, 1);
    pbFortschritt = new QProgressBar(ziel);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setToolTip(QStringLiteral("Fortschritt Datenexportt"));
    pbFortschritt->setValue(0);
    zl->addWidget(pbFortschritt, 5, 0, 1, 3);
    lblAktion = new QLabel(ziel);
    lblAktion->setObjectName(QStringLiteral("lblAktion"));
    lblZaehler = new QLabel(ziel);
    lblZaehler->setObjectName(QStringLiteral("lblZaehler"));
    zl->addWidget(lblAktion, 6, 0, 1, 2);
    zl->addWidget(lblZaehler, 6, 2);
    haupt->addWidget(ziel);

    auto* spalten = new QGroupBox(QStringLiteral("Einstellungen zu exportierender Spalten"), this);
    spalten->setObjectName(QStringLiteral("grpSpalten"));
    auto* sl = new QHBoxLayout(spalten);
    grdEinstellungen = new mv::comp::TwowDBGrid(spalten);
    grdEinstellungen->setObjectName(QStringLiteral("grdEinstellungen"));
    dsListe = new mv::db::DataSource(this);
    dsListe->setObjectName(QStringLiteral("dsListe"));
    dsListe->setDataSet(m_liste);
    // LFDNR and FELDNAME carry false here, unlike the three columns the user may change. FELDNAME
    // ties the row to its source field, and LFDNR is changed by _Verschieben, which swaps two
    // values to keep them distinct.
    _Raster_Einrichten(grdEinstellungen, dsListe,
                       {{QStringLiteral("LFDNR"), QStringLiteral("Reihen-\nfolge"), false, QColor(), 7},
                        {QStringLiteral("FELDNAME"), QStringLiteral("Originalspaltenname\n(nicht änderbar)"), false, QColor(), 24},
                        {QStringLiteral("TITEL"), QStringLiteral("Spaltentitel"), true, QColor(), 30},
                        {QStringLiteral("FORMAT"), QStringLiteral("Format"), true, QColor(), 18},
                        {QStringLiteral("EXPORT"), QStringLiteral("Spalte\nexportieren"), true, QColor(), 10}});
    // "Spalte exportieren" is a check box writing "J" and "N"
    grdEinstellungen->Columns().ColumnByName(QStringLiteral("EXPORT"))->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    // "Format" shows the choice's text and is chosen from a drop-down
    mv::comp::TwowDBGridColumn* format = grdEinstellungen->Columns().ColumnByName(QStringLiteral("FORMAT"));
    // Changes only the text that is shown; the list keeps the pattern, for example "%15.2f", which
    // the export needs.
    format->OnGetValue = [](mv::comp::TwowDBGridColumn&, const QString&, QString& wert) { wert = formatAnzeige(wert); };
    auto* formatwahl = new QComboBox(grdEinstellungen);
    formatwahl->setObjectName(QStringLiteral("cbFormat"));
    formatwahl->hide();
    for (const TCSVFormatWahl& w : CSV_Formatwahlen())
        formatwahl->addItem(w.Anzeige, w.Wert);
    format->Component = formatwahl;
    format->OnSetEdit = [](mv::comp::TwowDBGridColumn&, QWidget* editor, const QString&, const QString& wert) {
        auto* box = static_cast<QComboBox*>(editor);
        // findData gives -1 for an empty value, since the blank choice holds a space, and qMax
        // turns that into index 0. The blank choice must therefore stay first in CSV_Formatwahlen.
        box->setCurrentIndex(qMax(0, box->findData(wert)));
    };
    format->OnGetEdit = [](mv::comp::TwowDBGridColumn&, QWidget* editor, const QString&, QString& wert) {
        // Hands back the item's pattern and not its display text.
        wert = static_cast<QComboBox*>(editor)->currentData().toString();
    };
    // a column not exported shows in silver
    grdEinstellungen->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush&, QPen& stift,
                                            QFont&, bool&) {
        // DisplayIndex is the row being drawn, which is usually not the current row of the list.
        if (g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("EXPORT")) != QLatin1String("J"))
            stift.setColor(QColor(192, 192, 192));
    };
    sl->addWidget(grdEinstellungen, 1);
    auto* knoepfe = new QVBoxLayout();
    // Takes the member pointer by reference and fills it. The order of the calls below is the
    // order of the buttons from top to bottom.
    const auto knopf = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint) {
        b = new QPushButton(text, spalten);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        knoepfe->addWidget(b);
    };
    knopf(btnEinstellungenSpeichern, "btnEinstellungenSpeichern", QStringLiteral("Einstellungen\r\nspeichern"),
          QStringLiteral("Aktuelle Spalteneinstellungen speichern"));
    knopf(btnAllesAuswaehlen, "btnAllesAuswaehlen", QStringLiteral("Alles auswählen"),
          QStringLiteral("Alle Positionen in Liste für Export auswählen"));
    knopf(btnAuswahlAufheben, "btnAuswahlAufheben", QStringLiteral("Auswahl aufheben"),
          QStringLiteral("Keine Position in Liste für Export auswählen"));
    knopf(btnEinstellungenLoeschen, "btnEinstellungenLoeschen", QStringLiteral("Einstellungen\r\nlöschen"),
          QStringLiteral("Aktuelle Spalteneinstellungen löschen"));
    knopf(btnNachOben, "btnNachOben", QStringLiteral("Nach oben"), QStringLiteral("Aktuellen Eintrag nach oben verschieben"));
    knopf(btnNachUnten, "btnNachUnten", QStringLiteral("Nach unten"),
          QStringLiteral("Aktuellen Eintrag nach unten verschieben"));
    knoepfe->addStretch(1);
    sl->addLayout(knoepfe);
    haupt->addWidget(spalten, 1);

    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnExportStarten = new QPushButton(QStringLiteral("Export starten"), this);
    btnExportStarten->setObjectName(QStringLiteral("btnExportStarten"));
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    fuss->addWidget(btnExportStarten);
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);
    setCancelButton(btnSchliessen);
    // Closing by this button gives mrCancel as the modal result, whether or not an export took
    // place.
    setModalResultButton(btnSchliessen, mv::vcl::mrCancel);

    connect(btnDatei, &QPushButton::clicked, this, [this] { _Datei_Auswaehlen(); });
    connect(btnDateiOeffnen, &QPushButton::clicked, this, [this] { _Datei_Oeffnen(); });
    connect(btnEinstellungenSpeichern, &QPushButton::clicked, this, [this] { _Einstellungen_Speichern(); });
    connect(btnAllesAuswaehlen, &QPushButton::clicked, this, [this] { _Alle_Auswaehlen(true); });
    connect(btnAuswahlAufheben, &QPushButton::clicked, this, [this] { _Alle_Auswaehlen(false); });
    connect(btnEinstellungenLoeschen, &QPushButton::clicked, this, [this] { _Einstellungen_Loeschen(); });
    // The argument is the step in row numbers: -1 goes to the row above, 1 to the row below.
    connect(btnNachOben, &QPushButton::clicked, this, [this] { _Verschieben(-1); });
    connect(btnNachUnten, &QPushButton::clicked, this, [this] { _Verschieben(1); });
    connect(btnExportStarten, &QPushButton::clicked, this, [this] { _SaveAsCSV(); });
}

void TFDatenExport::doShow()
{
    if (!m_gezeigt) {
        // Set before the call, so that showing the window again, even from within the preparation,
        // does not rebuild the list and drop unsaved changes.
        m_gezeigt = true;
        FQuorForm_MVShow();
    }
    TFQuorForm_MV::doShow();
}

void TFDatenExport::FQuorForm_MVShow()
{
    // Without a source there is nothing to set up, so the window reports it and closes itself:
    // through the modal result when modal, else through close.
    if (!Quelle) {
        if (_dataGlobal)
            _Fehlermeldung(
                QStringLiteral("TFDatenExport.FQuorForm_MVShow()"),
                QStringLiteral("Es konnte keine Datenmenge gefunden werden, aus welcher Daten zu exportieren sind.\r\n"
                               "Bitte melden Sie dieses Problem an die Quorvand Software GmbH."),
                QStringLiteral("Dataset not assigned."), nullptr);
        if (isModal())
            setModalResult(mv::vcl::mrCancel);
        else
            close();
        return;
    }
    // With Betreff "Kundenliste" the proposal ends in "Kundenliste.csv"; a blank Betreff keeps the
    // "Export.csv" set in the constructor.
    if (!Betreff.trimmed().isEmpty())
        edtZieldatei->setText(T_dataGlobal::_Pfad_Mit_Backslash(Aktuelles_Benutzerverzeichnis) + Betreff
                              + QStringLiteral(".csv"));
    QObject* besitzer = Quelle->parent();
    // Class name of the owner and object name of the data set form the stored key together with
    // the user number. Renaming either means that settings saved earlier are no longer found. A
    // source without an owner gets an empty form name.
    FormularName = (besitzer ? mv::vcl::componentClassName(besitzer) : QString()).toUpper();
    DatasetName = Quelle->objectName().toUpper();
    _Einstellungen_Aufbauen();
}

// --- the settings list ---------------------------------------------------------------

void TFDatenExport::_Einstellungen_Aufbauen()
{
    if (!Quelle)
        return;
    // Asked again on each rebuild, so the method serves both the first show and the return to
    // defaults after a deletion.
    const TErgebnis<int> key = dataDatenExport->_Get_Mapping_Key(Aktuelle_Benutzernummer, FormularName, DatasetName);
    // Tests whether the query succeeded and not the number it gave. "No key stored" is a success
    // with -1, while a failed query leaves open whether a key exists, and _Einstellungen_Speichern
    // then refuses to save.
    MappingKeyUnbekannt = !key;
    MappingKey = key.wertOder(-1);
    _Ergebnis_Zeigen(key, QStringLiteral("T_dataDatenExport._Get_Mapping_Key()"));
    // Needed because _Get_Mapping only appends; without it a rebuild would double the rows.
    m_liste->emptyDataSet();
    int lfdNr = 0;
    if (MappingKey > 0)
        _Ergebnis_Zeigen(dataDatenExport->_Get_Mapping(MappingKey, *m_liste, lfdNr),
                         QStringLiteral("T_dataDatenExport._Get_Mapping()"));
    // Names from the stored settings, compared exactly below, including case. A stored name that
    // the source no longer has stays in the list and is passed over by CSV_Zeilen.
    QStringList vorhanden;
    for (m_liste->first(); !m_liste->eof(); m_liste->next())
        vorhanden << m_liste->fieldByName(QStringLiteral("FELDNAME")).asString();
    // every visible field the list does not name, after the stored ones
    for (mv::db::Field* f : Quelle->fields()) {
        if (!f->visible() || vorhanden.contains(f->fieldName()))
            continue;
        m_liste->append();
        // Continues after the highest stored position: if that is 7, the first added field gets 8.
        // Without stored columns the count starts at 1.
        m_liste->fieldByName(QStringLiteral("LFDNR")).setAsInteger(++lfdNr);
        m_liste->fieldByName(QStringLiteral("FELDNAME")).setAsString(f->fieldName());
        m_liste->fieldByName(QStringLiteral("TITEL")).setAsString(f->displayLabel());
        m_liste->fieldByName(QStringLiteral("FORMAT")).setAsString(QString());
        // New fields are exported until the user says otherwise. NUMMER is left unset on purpose
        // of the next save, which inserts such rows and updates the others.
        m_liste->fieldByName(QStringLiteral("EXPORT")).setAsString(QStringLiteral("J"));
        m_liste->post();
    }
    m_liste->first();
    gridFuellen();
}

void TFDatenExport::gridFuellen()
{
    // the grid takes the list's rows anew; the list stays on its row
    const int aktuell = m_liste->recNo();
    grdEinstellungen->Reload();
    // Row numbers count from 1, so 0 or less means there was no current row to go back to.
    if (aktuell > 0)
        m_liste->setRecNo(aktuell);
    else
        m_liste->first();
}

void TFDatenExport::_Einstellungen_Speichern()
{
    // A change still open in the current row is posted first, so that it is part of what gets
    // saved.
    if (m_liste->isEditing())
        m_liste->post();
    // The lookup failed earlier, so a key may exist in the database. Inserting one now could give
    // the same user, form and data set a second key.
    if (MappingKeyUnbekannt)
        return;
    // First save for this combination: the key row has to exist before its columns can refer to
    // it.
    if (MappingKey <= 0) {
        const TErgebnis<int> key =
            dataDatenExport->_Insert_Mapping_Key(Aktuelle_Benutzernummer, FormularName, DatasetName);
        if (!_Ergebnis_Zeigen(key, QStringLiteral("T_dataDatenExport._Insert_Mapping_Key()")))
            return;
        // Remembered before the columns are written. If that step fails, the next save finds a key
        // without columns and inserts them under it instead of creating another key.
        MappingKey = *key;
        _Ergebnis_Zeigen(dataDatenExport->_Insert_Mapping(MappingKey, *m_liste),
                         QStringLiteral("T_dataDatenExport._Insert_Mapping()"));
        return;
    }
    // A key can be without columns, for instance after _Einstellungen_Loeschen, and then the rows
    // must be inserted and not updated.
    const TErgebnis<bool> vorhanden = dataDatenExport->_Mapping_Vorhanden(MappingKey);
    if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataDatenExport._Mapping_Vorhanden()")))
        return;
    if (*vorhanden)
        _Ergebnis_Zeigen(dataDatenExport->_Update_MappingDatensatz(MappingKey, *m_liste),
                         QStringLiteral("T_dataDatenExport._Update_MappingDatensatz()"));
    else
        _Ergebnis_Zeigen(dataDatenExport->_Insert_Mapping(MappingKey, *m_liste),
                         QStringLiteral("T_dataDatenExport._Insert_Mapping()"));
}

void TFDatenExport::_Einstellungen_Loeschen()
{
    // Any answer other than yes leaves both the database and the list untouched.
    if (messageDlg(QStringLiteral("Möchten Sie die aktuellen Einstellungen\r\nfür diesen Export wirklich löschen?\r\n\r\n"
                                  "Wenn ja, werden die Grundeinstellungen\r\nfür den Export neu erzeugt."),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Only the columns go; the key stays and is found again by the rebuild, which then lists the
    // visible fields with their default titles, no format and "J". If the deletion fails, the list
    // keeps its present content. With no stored key nothing is deleted, but the rebuild still
    // resets the list.
    if (_Ergebnis_Zeigen(dataDatenExport->_Delete_Mapping(MappingKey),
                         QStringLiteral("T_dataDatenExport._Delete_Mapping()")))
        _Einstellungen_Aufbauen();
}

void TFDatenExport::_Alle_Auswaehlen(bool Export)
{
    const QString wert = Export ? QStringLiteral("J") : QStringLiteral("N");
    // The loop runs to the end of the list, so the row is noted here and set again before the
    // controls wake up.
    const int aktuell = m_liste->recNo();
    m_liste->disableControls();
    for (m_liste->first(); !m_liste->eof(); m_liste->next()) {
        // Rows that already have the wanted flag are skipped, which saves an edit and post for
        // each of them.
        if (m_liste->fieldByName(QStringLiteral("EXPORT")).asString() == wert)
            continue;
        m_liste->edit();
        m_liste->fieldByName(QStringLiteral("EXPORT")).setAsString(wert);
        m_liste->post();
    }
    m_liste->setRecNo(aktuell);
    m_liste->enableControls();
    gridFuellen();
}

void TFDatenExport::sortiereNachLfdNr(int nummerAktuell)
{
    // The rows are copied out, sorted and appended again, because a row's place in the list
    // follows from the order of appending and CSV_Zeilen exports in that order.
    std::vector<Zeile> zeilen;
    for (m_liste->first(); !m_liste->eof(); m_liste->next()) {
        mv::db::Field& nr = m_liste->fieldByName(QStringLiteral("NUMMER"));
        zeilen.push_back({nr.isNull() ? QVariant() : QVariant(nr.asInteger()),
                          m_liste->fieldByName(QStringLiteral("LFDNR")).asInteger(),
                          m_liste->fieldByName(QStringLiteral("FELDNAME")).asString(),
                          m_liste->fieldByName(QStringLiteral("TITEL")).asString(),
                          m_liste->fieldByName(QStringLiteral("EXPORT")).asString(),
                          m_liste->fieldByName(QStringLiteral("FORMAT")).asString()});
    }
    // Stable, so rows with equal LFDNR keep their present order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) { return a.lfdNr < b.lfdNr; });
    m_liste->emptyDataSet();
    // Row 1 is the fallback when no row has the wanted LFDNR.
    int ziel = 1;
    int i = 0;
    for (const Zeile& z : zeilen) {
        ++i;
        m_liste->append();
        // Written as a variant so that null stays null.
        m_liste->fieldByName(QStringLiteral("NUMMER")).setValue(z.nummer);
        m_liste->fieldByName(QStringLiteral("LFDNR")).setAsInteger(z.lfdNr);
        m_liste->fieldByName(QStringLiteral("FELDNAME")).setAsString(z.feldname);
        m_liste->fieldByName(QStringLiteral("TITEL")).setAsString(z.titel);
        m_liste->fieldByName(QStringLiteral("EXPORT")).setAsString(z.exportFlag);
        m_liste->fieldByName(QStringLiteral("FORMAT")).setAsString(z.format);
        m_liste->post();
        // i counts from 1 like the row numbers of the list, so it can be used for setRecNo
        // directly.
        if (z.lfdNr == nummerAktuell)
            ziel = i;
    }
    m_liste->setRecNo(ziel);
}

// Moves the current row by swapping its LFDNR with that of its neighbour and sorting again. With
// LFDNR 1, 2, 5 and the last row moved up, row 2 receives 5 and row 3 receives 2; after sorting,
// the moved row stands second. Gaps in the numbering stay as they are.
void TFDatenExport::_Verschieben(int Richtung)
{
    const int aktuell = m_liste->recNo();
    const int anzahl = m_liste->recordCount();
    const int nachbar = aktuell + Richtung;
    // Stops at both ends of the list and when there is no current row. It also ensures that
    // sortiereNachLfdNr gets at least two rows.
    if (aktuell < 1 || nachbar < 1 || nachbar > anzahl)
        return;
    const int lfdAktuell = m_liste->fieldByName(QStringLiteral("LFDNR")).asInteger();
    m_liste->setRecNo(nachbar);
    const int lfdNachbar = m_liste->fieldByName(QStringLiteral("LFDNR")).asInteger();
    m_liste->edit();
    m_liste->fieldByName(QStringLiteral("LFDNR")).setAsInteger(lfdAktuell);
    m_liste->post();
    // Changing LFDNR does not move a row by itself, so the old row number still leads to the row
    // being moved.
    m_liste->setRecNo(aktuell);
    m_liste->edit();
    m_liste->fieldByName(QStringLiteral("LFDNR")).setAsInteger(lfdNachbar);
    m_liste->post();
    // The moved row now carries the neighbour's former number, so that is the value to look for
    // when placing the cursor.
    sortiereNachLfdNr(lfdNachbar);
    gridFuellen();
}

// --- files ---------------------------------------------------------------------------

void TFDatenExport::_Datei_Auswaehlen()
{
    // Only the name is taken over as the proposal; the dialog starts in the user's folder even if
    // the field names another one.
    QString datei = QFileInfo(edtZieldatei->text()).fileName();
    // The field changes only when the dialog was confirmed. Whether an existing file may be
    // overwritten is asked later, in _SaveAsCSV.
    if (_Datei_Dialog(this, QStringLiteral("csv"), QStringLiteral("CSV-Dateien|*.csv"), Aktuelles_Benutzerverzeichnis,
                      QStringLiteral("CSV-Datei für Export auswählen"), datei, false, false, false, false))
        edtZieldatei->setText(datei);
}

void TFDatenExport::_Datei_Oeffnen()
{
    // Opens the file of the last export and not what the input field says now, since the user may
    // have edited it since. The file is looked up again because it can have been removed in the
    // meantime.
    if (_dataGlobal && !m_letzteDatei.isEmpty() && QFileInfo::exists(mv::win::localPath(m_letzteDatei)))
        _Ergebnis_Zeigen(_dataGlobal->_Datei_Oeffnen(m_letzteDatei), QStringLiteral("_Datei_Oeffnen"));
}

void TFDatenExport::_SaveAsCSV()
{
    const QString datei = edtZieldatei->text().trimmed();
    lblAktion->clear();
    lblZaehler->clear();
    // Switched off before the checks, so each early return below also leaves it off and no older
    // result looks like the current one.
    btnDateiOeffnen->setEnabled(false);
    // The local path is used for checking and writing, while the text as typed is used for
    // messages and for opening.
    const QString pfad = mv::win::localPath(datei);
    const auto info = [](const QString& text) { messageDlg(text, MsgType::Information, mv::vcl::mbOK); };
    if (datei.isEmpty()) {
        info(QStringLiteral("Bitte geben Sie eine Zieldatei an."));
        return;
    }
    // A path ending in a separator names a folder and has no file name, so it is turned down here
    // as well.
    if (!QFileInfo(pfad).absoluteDir().exists() || QFileInfo(pfad).fileName().isEmpty()) {
        info(QStringLiteral("Das Zielverzeichnis ist nicht vorhaden.\r\nBitte geben Sie ein gültiges Zielverzeichnis an."));
        return;
    }
    // Only the last suffix counts and case does not matter: "Liste.2016.Csv" passes, "Export"
    // gives just "." and is refused.
    if (QStringLiteral(".") + QFileInfo(pfad).suffix().toUpper() != QLatin1String(".CSV")) {
        info(QStringLiteral("Bitte wählen Sie eine gültige CSV-Datei."));
        return;
    }
    if (QFileInfo::exists(pfad)
        && messageDlg(QStringLiteral("Die angegebene CSV-Datei existiert bereits. Soll diese\r\nmit den aktuellen Daten "
                                     "überschrieben werden?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes) {
        info(QStringLiteral("Der Datenexport wurde abgebrochen."));
        return;
    }
    // Tested before any record is read, so a file held open by another program does not cost a
    // whole export run.
    if (_Datei_Ist_Gesperrt(pfad)) {
        info(QStringLiteral("Die angegebene CSV-Datei wird gerade verwendet.\r\nDer Datenexport wird abgebrochen.\r\n\r\n"
                            "Bitte prüfen Sie gegebenenfalls, durch wen der\r\nDateizugriff gesperrt wird oder geben "
                            "Sie einen\r\nanderen Dateinamen an."));
        return;
    }
    if (!Quelle)
        return;

    btnExportStarten->setEnabled(false);
    edtZieldatei->setEnabled(false);
    btnDatei->setEnabled(false);
    lblAktion->setText(QStringLiteral("Daten werden exportiert. Bitte warten..."));
    // The progress function below processes events, so clicks would otherwise reach the window
    // during the run and could start a second export or move the list while CSV_Zeilen walks it.
    setEnabled(false);
    // Held in an optional so that it can be ended early, before a message box or the opened file
    // appears.
    std::optional<mv::vcl::WaitCursor> sanduhr(std::in_place);
    // CSV_Zeilen walks the settings list to its end, so the user's row is noted here and restored
    // afterwards.
    const int merkZeile = m_liste->recNo();
    m_letzteDatei = datei;
    bool geschrieben = false;
    try {
        Quelle->fetchAll();
        // At least 1, because a QProgressBar whose minimum and maximum are both 0 shows a busy
        // animation instead of progress.
        pbFortschritt->setMaximum(qMax(1, Quelle->recordCount()));
        TCSVExportOptionen optionen;
        optionen.ZeilenumbruchEntfernen = cbZeilenumbruch->isChecked();
        optionen.LeerzeileNachTitel = cbLeerzeile->isChecked();
        // The lines are built completely in memory before the file is touched, so an error while
        // reading leaves an existing file unchanged.
        const QStringList zeilen = CSV_Zeilen(*Quelle, *m_liste, optionen, [this](int nummer, int anzahl) {
            pbFortschritt->setValue(nummer);
            lblZaehler->setText(QStringLiteral("Datensatz ") + QString::number(nummer) + QStringLiteral(" von ")
                                + QString::number(anzahl));
            // Lets the bar and the counter repaint, since the loop runs in the window's own
            // thread.
            QCoreApplication::processEvents();
        });
        QString fehler;
        // A write error is raised as an exception, so it is reported by the same handler as an
        // error in reading.
        if (!mv::win::writeFileAtomically(pfad, CSV_Dateiinhalt(zeilen), &fehler))
            throw std::runtime_error(fehler.toStdString());
        geschrieben = true;
    } catch (const std::exception& e) {
        // The wait cursor ends before the error box, which the user has to click.
        sanduhr.reset();
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFDatenExport._SaveAsCSV()"),
                                        QStringLiteral("Problem beim Erzeugen der Exportdatei\r\n'") + datei
                                            + QStringLiteral("'."),
                                        QString::fromLocal8Bit(e.what()), &e);
    }
    // Success and failure both continue here, so the window is made usable again in either case.
    pbFortschritt->setValue(0);
    // These three were disabled one by one and need enabling one by one; enabling the window does
    // not undo that in Qt.
    btnExportStarten->setEnabled(true);
    edtZieldatei->setEnabled(true);
    btnDatei->setEnabled(true);
    lblZaehler->clear();
    // an export that failed is never reported as done, even when an older
    // file of that name is still there
    const bool da = geschrieben && QFileInfo::exists(pfad);
    lblAktion->setText(da ? QStringLiteral("Die Daten wurden erfolgreich exportiert in Datei\r\n") + datei
                                + QStringLiteral(".")
                          : QStringLiteral("Problem beim Erzeugen der Exportdatei\r\n") + datei + QStringLiteral("."));
    btnDateiOeffnen->setEnabled(da);
    // Row 0 or less means the list had no current row, so there is nothing to restore.
    if (merkZeile > 0)
        m_liste->setRecNo(merkZeile);
    setEnabled(true);
    sanduhr.reset();
    // Comes last, when the window is enabled again and the cursor is back to normal. It opens the
    // file just written, provided the export succeeded and the box is checked.
    if (_dataGlobal && cbDateiOeffnen->isChecked() && da)
        _Ergebnis_Zeigen(_dataGlobal->_Datei_Oeffnen(datei), QStringLiteral("_Datei_Oeffnen"));
}
