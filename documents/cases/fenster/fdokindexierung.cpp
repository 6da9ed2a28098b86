/*
 * Shows the index data of one archive document in a dialog and writes the edited values back into
 * the same TDMSIndexDaten object; nothing is stored in a database here. The constructor builds the
 * fields and loads the document kinds, then _Indexdaten_Setzen takes the object and _LeseDaten
 * fills the fields from it. _Index_Speichern first checks the input and only then changes the
 * object, so a refused entry or a cancelled dialog leaves it as it was. Index groups and key words
 * share one grid, where an empty first column marks a key word.
 */
#include "documents/cases/fenster/fdokindexierung.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

// Loads the document kinds at the end, before any data can be set. _LeseDaten depends on this
// order, because it looks for the document's kind in the filled list.
TFDMS_DokIndexierung::TFDMS_DokIndexierung(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FDMS_DokIndexierung"));
    setWindowTitle(QStringLiteral("Dokumenten-Indexierung"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(fensterbau::kopf(
        this, QStringLiteral("Archivierung von Dokumente im Dokumenteneingang"),
        QStringLiteral("Automatische Archivierung von Dokumente. Unter Einstellungen geben Sie die Konfiguration für die "
                       "Dokumentenarchivierung ein. Mit Aktivierung der Dokumentenarchivierung wird zum Register "
                       "\"Dokumentenarchivierung\" gewechselt. Unter dem Register \"Fehler Dokumentenarchivierung\" sind "
                       "Dokumente aufgeführt, die erfolgreich archiviert, jedoch nicht oder nur unvollständig in die "
                       "Dokumentenablage verschoben wurden."),
        70));
    auto* f = new QFormLayout;
    Lbl_Dok_Nr = fensterbau::benannt(new QLabel(this), "Lbl_Dok_Nr");
    Lbl_Dateiname = fensterbau::benannt(new QLabel(this), "Lbl_Dateiname");
    Lbl_SubDir = fensterbau::benannt(new QLabel(this), "Lbl_SubDir");
    Lbl_Version = fensterbau::benannt(new QLabel(this), "Lbl_Version");
    cb_Dokumentenart = fensterbau::benannt(new QComboBox(this), "cb_Dokumentenart");
    ed_Aenderungsindex = fensterbau::benannt(new QLineEdit(this), "ed_Aenderungsindex");
    ed_ErstelltVon = fensterbau::benannt(new QLineEdit(this), "ed_ErstelltVon");
    ed_Duplikat = fensterbau::benannt(new QLineEdit(this), "ed_Duplikat");
    ed_Gruppe = fensterbau::benannt(new QLineEdit(this), "ed_Gruppe");
    ed_Vorgang = fensterbau::benannt(new QLineEdit(this), "ed_Vorgang");
    dt_Zeitwert = fensterbau::datumsfeld(this, "dt_Zeitwert");
    f->addRow(QStringLiteral("Dokumenten-Nummer"), Lbl_Dok_Nr);
    f->addRow(QStringLiteral("Dokument"), Lbl_Dateiname);
    f->addRow(QStringLiteral("Archivablage"), Lbl_SubDir);
    f->addRow(QStringLiteral("Version"), Lbl_Version);
    f->addRow(QStringLiteral("Dokumentenart"), cb_Dokumentenart);
    f->addRow(QStringLiteral("Änderungsindex"), ed_Aenderungsindex);
    f->addRow(QStringLiteral("Erstellt von"), ed_ErstelltVon);
    f->addRow(QStringLiteral("Duplikatsprüfung"), ed_Duplikat);
    f->addRow(QStringLiteral("Gruppen-Nummer"), ed_Gruppe);
    f->addRow(QStringLiteral("Vorgang-Nummer"), ed_Vorgang);
    f->addRow(QStringLiteral("Zeit-Wert"), dt_Zeitwert);
    l->addLayout(f);
    // A row with a Bezeichner is an index group entry, and a row with only the second column
    // filled is a key word. _LeseDaten and _Index_Speichern both follow this layout.
    grd_Index = fensterbau::benannt(new QTableWidget(0, 2, this), "grd_Index");
    grd_Index->setHorizontalHeaderLabels({QStringLiteral("Bezeichner"), QStringLiteral("Name oder Schlüsselwort")});
    grd_Index->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grd_Index);
    auto* gz = new QHBoxLayout;
    btn_Hinzufuegen = mv::vcl::button(this, QStringLiteral("btn_Hinzufuegen"), QStringLiteral("Hinzufügen"));
    btn_Entfernen = mv::vcl::button(this, QStringLiteral("btn_Entfernen"), QStringLiteral("Entfernen"));
    gz->addWidget(btn_Hinzufuegen);
    gz->addWidget(btn_Entfernen);
    gz->addStretch();
    l->addLayout(gz);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    knoepfe->addWidget(btn_Abbrechen);
    knoepfe->addWidget(btn_Speichern);
    l->addLayout(knoepfe);
    // The new row has no cell items until something is typed, which is why _Index_Speichern checks
    // each item for null.
    connect(btn_Hinzufuegen, &QPushButton::clicked, this, [this] { grd_Index->insertRow(grd_Index->rowCount()); });
    // Without a selected cell the current row is -1, and nothing is removed.
    connect(btn_Entfernen, &QPushButton::clicked, this, [this] {
        if (grd_Index->currentRow() >= 0)
            grd_Index->removeRow(grd_Index->currentRow());
    });
    // The dialog closes with mrOk only when the values were written back. After a refused entry it
    // stays open and keeps what was typed.
    connect(btn_Speichern, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (_Index_Speichern())
                setModalResult(mv::vcl::mrOk);
        });
    });
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
    // Without the archive module the list stays empty; saving then keeps the document kind the
    // data already had.
    if (DM_DMS) {
        const TErgebnis<QStringList> klassen = DM_DMS->_Get_MapList_DokKlasse_Nummer();
        _Ergebnis_Zeigen(klassen, QStringLiteral("TDM_DMS"));
        // Each entry is "text TAB number": the part before the tab is shown and the number is kept
        // as item data. "Rechnung", a tab and "4" shows "Rechnung" and stores 4, which _LeseDaten
        // searches for.
        for (const QString& k : klassen.wertOder({}))
            cb_Dokumentenart->addItem(k.section(QLatin1Char('\t'), 0, 0), k.section(QLatin1Char('\t'), 1).toInt());
    }
}

// An object of another type, or null, leaves m_daten null. The fields are then not filled, and
// _Index_Speichern refuses to save.
void TFDMS_DokIndexierung::_Indexdaten_Setzen(QObject* Daten)
{
    m_daten = qobject_cast<TDMSIndexDaten*>(Daten);
    _LeseDaten();
}

void TFDMS_DokIndexierung::_LeseDaten()
{
    if (!m_daten)
        return;
    const TDMSIndexDaten& d = *m_daten;
    Lbl_Dok_Nr->setText(QString::number(d.Dokument_Nr));
    Lbl_Dateiname->setText(d.Dokumenten_Name);
    Lbl_SubDir->setText(d.SubDir);
    Lbl_Version->setText(QString::number(d.Version_Zaehler));
    // A kind that is not in the list gives index -1, so the box shows no choice instead of a wrong
    // one.
    cb_Dokumentenart->setCurrentIndex(cb_Dokumentenart->findData(d.Dokument_Typ_Nr));
    ed_Aenderungsindex->setText(d.Aenderungsindex);
    ed_ErstelltVon->setText(d.Erstellt_Von_Name);
    ed_Duplikat->setText(d.Dokument_Nr_Duplikat_Check);
    ed_Gruppe->setText(QString::number(d.Gruppe_Nr));
    ed_Vorgang->setText(QString::number(d.Vorgang_ID));
    // Only the day is shown; the time of day does not come back when saving.
    dt_Zeitwert->setDate(d.Zeitwert.date());
    // The grid is emptied first so that reading again does not append the entries a second time.
    grd_Index->setRowCount(0);
    const auto zeile = [this](const QString& b, const QString& w) {
        const int r = grd_Index->rowCount();
        grd_Index->insertRow(r);
        grd_Index->setItem(r, 0, new QTableWidgetItem(b));
        grd_Index->setItem(r, 1, new QTableWidgetItem(w));
    };
    // Bezeichner and names are two lists matched by position. value(i) gives an empty text if the
    // list of names is shorter, where an index access would run past its end.
    for (qsizetype i = 0; i < d.IndexGruppe_Bezeichner.size(); ++i)
        zeile(d.IndexGruppe_Bezeichner[i], d.IndexGruppe_Name.value(i));
    // Key words get an empty first column, by which saving tells them apart from index groups.
    for (const QString& w : d.IndexKeyWords)
        zeile(QString(), w);
}

// Returns true only after everything was written back; every early exit leaves the object
// untouched. Without an object there is nothing to save, and the result is false.
bool TFDMS_DokIndexierung::_Index_Speichern()
{
    if (!m_daten)
        return false;
    // Trimming comes before the checks, so an entry of blanks counts as empty. The change index is
    // not in the list and is kept as typed.
    for (QLineEdit* e : {ed_ErstelltVon, ed_Duplikat, ed_Gruppe, ed_Vorgang})
        e->setText(e->text().trimmed());
    // Puts the focus on the field in question, shows the text and always returns false, so each
    // check can leave the method with a single return.
    const auto hinweis = [](QWidget* feld, const QString& text) {
        feld->setFocus();
        mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    };
    if (ed_ErstelltVon->text().isEmpty())
        return hinweis(ed_ErstelltVon, QStringLiteral("Geben Sie den Namen des Mitarbeiters an."));
    if (ed_Gruppe->text().isEmpty())
        return hinweis(ed_Gruppe, QStringLiteral("Geben Sie die Gruppen-Nummer an."));
    if (!fensterbau::datum(dt_Zeitwert).isValid())
        return hinweis(dt_Zeitwert, QStringLiteral("Geben Sie den Zeit-Wert an."));
    // the numbers are checked before anything is written back
    bool gruppeOk = false, vorgangOk = true;
    // The group is required and must be a whole number. The case may stay empty and then becomes
    // 0; vorgangOk starts as true because toInt is not called in that case.
    const int gruppe = ed_Gruppe->text().toInt(&gruppeOk);
    const int vorgang = ed_Vorgang->text().isEmpty() ? 0 : ed_Vorgang->text().toInt(&vorgangOk);
    if (!gruppeOk)
        return hinweis(ed_Gruppe, QStringLiteral("Die Gruppen-Nummer ist keine ganze Zahl."));
    if (!vorgangOk)
        return hinweis(ed_Vorgang, QStringLiteral("Die Vorgang-Nummer ist keine ganze Zahl."));
    TDMSIndexDaten& d = *m_daten;
    // Without a choice in the box the kind in the data stays, so a kind unknown to the list is not
    // lost by saving.
    d.Dokument_Typ_Nr = cb_Dokumentenart->currentIndex() >= 0 ? cb_Dokumentenart->currentData().toInt() : d.Dokument_Typ_Nr;
    d.Aenderungsindex = ed_Aenderungsindex->text();
    d.Erstellt_Von_Name = ed_ErstelltVon->text();
    d.Dokument_Nr_Duplikat_Check = ed_Duplikat->text();
    d.Gruppe_Nr = gruppe;
    d.Vorgang_ID = vorgang;
    // The time is set to midnight. A value taken from the clock, as _Datei_Archivieren sets it,
    // keeps only its day after saving here.
    d.Zeitwert = QDateTime(fensterbau::datum(dt_Zeitwert), QTime(0, 0));
    // The lists are rebuilt completely from the grid, which is how removed rows disappear from the
    // data. The two group lists must be emptied together, as they are matched by position.
    d.IndexGruppe_Bezeichner.clear();
    d.IndexGruppe_Name.clear();
    d.IndexKeyWords.clear();
    for (int r = 0; r < grd_Index->rowCount(); ++r) {
        // A missing item counts as an empty text. Both columns are stored in upper case, whatever
        // was typed.
        const QString b = grd_Index->item(r, 0) ? grd_Index->item(r, 0)->text().trimmed().toUpper() : QString();
        const QString w = grd_Index->item(r, 1) ? grd_Index->item(r, 1)->text().trimmed().toUpper() : QString();
        // A row without a value is dropped even if it has a Bezeichner, so untouched new rows do
        // no harm.
        if (w.isEmpty())
            continue;
        // "kunde_nummer" with "4711" becomes the index group KUNDE_NUMMER with 4711; an empty
        // first column with "eilig" becomes the key word EILIG.
        if (b.isEmpty())
            d._KeyWord_Hinzufuegen(w);
        else
            d._IndexGruppe_Hinzufuegen(b, w);
    }
    return true;
}
