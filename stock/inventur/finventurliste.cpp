// The count-list selection dialog.
#include "stock/inventur/finventurliste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/vcl/messages.h"
#include "stock/daten/mitarbeiter.h"
#include "stock/inventur/inventurlistenauswahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// Shows the count lists that match year, creator and title, and returns the number of the chosen
// one or the joined numbers of several. The constructor gives the base list window its columns,
// key and row source; zeilenHolen() then turns the filter fields into a query by
// TInventurListenAuswahl and the result into row maps. The field names in the column table and the
// keys of those maps must match. Mehrfachauswahl has to be set before showing, as doShow()
// switches the pick mode by it, and it decides which result Auswahl_Uebergeben() fills.
struct Inventurspalte {
    const char* feld;
    const char* titel;
};
// Columns are created in this order. A new one needs its key in inventurZeile() as well. The line
// break in a title splits the heading over two lines.
const Inventurspalte kInventurspalten[] = {
    {"NUMMER", "Nummer"}, {"JAHR", "Jahr"}, {"TITEL", "Titel"}, {"LISTE_TEILEART", "Für Teileart"},
    {"ERSTELLT_AM", "Am"}, {"ERSTELLT_VON", "Von"}, {"ERLEDIGT", "Erledigt"},
    {"AUSWERTUNGSLISTE", "Auswertungs-\nliste"}, {"BEMERKUNG", "Bemerkung"}};

// The creation date goes in as text, 5 March 2024 as "05.03.2024", and an invalid date as an empty
// string. NUMMER is what Auswahl_Uebergeben() reads back, so that key must stay.
QVariantMap inventurZeile(const TInventurKopfZeile& z)
{
    return {{"NUMMER", z.Nummer},
            {"JAHR", z.Jahr},
            {"TITEL", z.Titel},
            {"LISTE_TEILEART", z.ListeTeileart},
            {"ERSTELLT_AM", z.ErstelltAm.toString(QStringLiteral("dd.MM.yyyy"))},
            {"ERSTELLT_VON", z.ErstelltVon},
            {"ERLEDIGT", z.Erledigt},
            {"AUSWERTUNGSLISTE", z.Auswertungsliste},
            {"BEMERKUNG", z.Bemerkung}};
}

} // namespace

TFInventurListe::TFInventurListe(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFInventurListe"), QStringLiteral("Inventur: Auswahl Zählliste"),
                     QStringLiteral("Bitte wählen Sie eine Inventurzählliste aus. Mit Hilfe der Filtereinstellungen "
                                    "grenzen Sie Ihre Ergebnisliste ein."));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("FInventurListe"));
    resize(900, 520);
    // An alias for the base window's grid, not a second one; lbl_Liste below is likewise the
    // base's count label under another name.
    grd_InventurListe = grd_Liste;
    grd_InventurListe->setObjectName(QStringLiteral("grd_InventurListe"));

    edt_Jahr = benannt(new QLineEdit(this), "edt_Jahr");
    cb_ErstelltVon = benannt(new QComboBox(this), "cb_ErstelltVon");
    edt_Titel = benannt(new QLineEdit(this), "edt_Titel");
    Filterfeld(QStringLiteral("Jahr"), edt_Jahr);
    Filterfeld(QStringLiteral("Erstellt von"), cb_ErstelltVon);
    Filterfeld(QStringLiteral("Titel der Zählliste"), edt_Titel);
    btn_FilterLoeschen = fensterbau::knopf(pnl_Filter, "btn_FilterLoeschen", QStringLiteral("Filter löschen"));
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] {
        edt_Jahr->clear();
        // Index 0 is the blank entry that doShow() puts first, which stands for no creator filter.
        cb_ErstelltVon->setCurrentIndex(0);
        edt_Titel->clear();
    });

    for (const auto& s : kInventurspalten)
        Spalte(QString::fromLatin1(s.feld), QString::fromUtf8(s.titel));
    Schluessel_Setzen(QStringLiteral("INVENTUR_KOPF"), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    Anzahl_Anzeigen(QStringLiteral("Inventurzähllisten [Anzahl: %1]"));
    lbl_Liste = lbl_Anzahl;
    lbl_Liste->setObjectName(QStringLiteral("lbl_Liste"));
    // Single choice is the default here, since the caller can set Mehrfachauswahl only after
    // construction; doShow() repeats the call for multiple choice.
    Auswahl_Einrichten(false, QString(), QStringLiteral("Es sind keine Inventurlisten ermittelt worden."));
    Zeilen_Aus([this] { return zeilenHolen(); });
}

TFInventurListe::~TFInventurListe() = default;

void TFInventurListe::FormCreate()
{
    // btn_Aktualisieren must be in the filter bar before the next step: indexOf() gives -1 for a
    // widget that is not there, and the new button would land at position 0.
    TFListenfenster::FormCreate();
    // "Filter löschen" follows "Aktualisieren"
    Filterleiste()->insertWidget(Filterleiste()->indexOf(btn_Aktualisieren) + 1, btn_FilterLoeschen);
}

void TFInventurListe::doShow()
{
    // several lists are ticked in the pick column
    if (Mehrfachauswahl)
        Auswahl_Einrichten(true, QString(), QStringLiteral("Es sind keine Inventurlisten ermittelt worden."));
    // Emptied first, otherwise showing the window again would list the staff twice.
    cb_ErstelltVon->clear();
    cb_ErstelltVon->addItem(QString(), -1);
    // A failed staff read is not fatal: the window still opens, and the lists can be filtered by
    // year and title.
    try {
        _Mitarbeiter_Fuellen(cb_ErstelltVon, ta_Liste);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFInventurListe.FormShow()"), QStringLiteral("Problem beim Ermitteln der Mitarbeiter."),
                                        fehlerText(e), &e);
    }
    // Comes last so that the creator box is already filled for whatever the base does on showing.
    TFListenfenster::doShow();
}

void TFInventurListe::_Aktualisieren()
{
    Aktualisieren();
}

// Hands back a list on every path, empty after a refusal or an error, and never an empty optional.
std::optional<QList<QVariantMap>> TFInventurListe::zeilenHolen()
{
    // The trimmed title is written back, so the field shows exactly the text used for the search.
    edt_Titel->setText(edt_Titel->text().trimmed());
    TInventurListenFilter f;
    f.Jahr = edt_Jahr->text();
    // A blank entry becomes -1, meaning any creator; otherwise the personnel number stored with
    // the entry is used, not its visible name.
    f.ErstelltVonPersNr = cb_ErstelltVon->currentText().trimmed().isEmpty() ? -1 : cb_ErstelltVon->currentData().toInt();
    f.Titel = edt_Titel->text();
    QList<TInventurKopfZeile> zeilen;
    QString meldung;
    // a refused filter or a failed read leaves the list empty
    try {
        // False means the filter was refused, with the reason in meldung; a failed read arrives as
        // an exception instead and is reported as an error.
        if (!TInventurListenAuswahl(ta_Liste)._Aktualisieren(f, zeilen, meldung)) {
            mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return QList<QVariantMap>();
        }
    } catch (const std::exception& e) {
        mv::vcl::messageDlg(QStringLiteral("Problem beim Ermitteln der Inventurzähllisten.\r\n") + fehlerText(e),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return QList<QVariantMap>();
    }
    QList<QVariantMap> l;
    for (const TInventurKopfZeile& z : zeilen)
        l << inventurZeile(z);
    return l;
}

// Checks multiple choice alone, where nothing may be ticked; a single choice passes unchecked
// here.
bool TFInventurListe::Auswahl_Zulassen()
{
    if (Mehrfachauswahl && Markierte_Zeilen().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte treffen Sie eine Auswahl."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return false;
    }
    return true;
}

void TFInventurListe::Auswahl_Uebergeben()
{
    // One result is filled per mode and the other keeps its old value, so the caller must read the
    // one that belongs to Mehrfachauswahl.
    if (!Mehrfachauswahl) {
        Gewaehlte_Nummer = Aktuelle_Zeile().value(QStringLiteral("NUMMER")).toInt();
        return;
    }
    QList<int> nummern;
    for (const TZeile& z : Markierte_Zeilen())
        nummern << z.value(QStringLiteral("NUMMER")).toInt();
    Gewaehlte_Nummern = TInventurListenAuswahl::Nummern_Verbinden(nummern);
}

void TFInventurListe::Auswahl_Abbrechen()
{
    // Set before the base class handles the cancel, so -1 is already in place if that closes the
    // window. Gewaehlte_Nummern is left as it was.
    Gewaehlte_Nummer = -1;
    TFListenfenster::Auswahl_Abbrechen();
}
