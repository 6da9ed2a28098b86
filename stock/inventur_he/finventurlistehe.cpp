// The selection of semi-finished count lists.
#include "stock/inventur_he/finventurlistehe.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/vcl/messages.h"
#include "stock/daten/mitarbeiter.h"
#include "stock/inventur_he/halbfertiginventur.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

// Offers semi-finished count lists for selection, filtered by year, creator and title, and hands
// the number of the chosen one to the caller in Gewaehlte_Nummer. The base class TFListenfenster
// drives the window and fetches its rows through the callback registered at the end of the
// constructor, which leads to zeilenHolen and from there to TInventurHE::_Koepfe. The flag
// m_bereit keeps that callback from querying while the window is being shown. The base class
// reports choosing, cancelling and clearing the filter through the overridden hooks.
TFInventurListe_HE::TFInventurListe_HE(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFInventurListe_HE"), QStringLiteral("Inventurliste halbfertige Erzeugnisse"));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("FInventurListe_HE"));
    resize(900, 520);
    grd_InventurListe = grd_Liste;
    grd_InventurListe->setObjectName(QStringLiteral("grd_InventurListe"));

    edt_Jahr = benannt(new QSpinBox(this), "edt_Jahr");
    edt_Jahr->setRange(2000, 9999);
    edt_Jahr->setValue(QDate::currentDate().year());
    cb_ErstelltVon = benannt(new QComboBox(this), "cb_ErstelltVon");
    edt_Titel = benannt(new QLineEdit(this), "edt_Titel");
    Filterfeld(QStringLiteral("Jahr"), edt_Jahr);
    Filterfeld(QStringLiteral("Erstellt von"), cb_ErstelltVon);
    Filterfeld(QStringLiteral("Titel der Zählliste"), edt_Titel);
    Action_Aktualisieren->setText(QStringLiteral("Aktualisieren F5"));
    Zuruecksetzen_Anbieten();

    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("JAHR"), QStringLiteral("Jahr"));
    Spalte(QStringLiteral("TITEL"), QStringLiteral("Titel"));
    Spalte(QStringLiteral("ERSTELLT_VON"), QStringLiteral("Erstellt von"));
    Spalte(QStringLiteral("ERSTELLT_AM"), QStringLiteral("Am"));
    Spalte(QStringLiteral("ERLEDIGT"), QStringLiteral("Erledigt"));
    Spalte(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"));
    Schluessel_Setzen(QStringLiteral("INVENTUR_HE_KOPF"), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    Auswahl_Einrichten(false, QString(), QStringLiteral("Es sind keine Inventurlisten ermittelt worden."), "btn_Oeffnen",
                       "btn_Abbrechen");
    Action_Uebernehmen->setText(QStringLiteral("Öffnen"));
    // Second name for the base class's button, not a second widget; whatever is set on one pointer
    // shows on the other.
    btn_Oeffnen = btn_Uebernehmen;
    // context menu: the grid's Excel export
    pmi_Export = new QAction(QStringLiteral("Daten exportieren"), grd_InventurListe);
    pmi_Export->setObjectName(QStringLiteral("pmi_Export"));
    grd_InventurListe->addAction(pmi_Export);
    connect(pmi_Export, &QAction::triggered, this, [this] {
        mv::vcl::guarded([this] {
            if (_dataGlobal)
                _Ergebnis_Zeigen(_Mit_Rueckfrage(
                                     [this](bool anlegen) {
                                         return _dataGlobal->_ExportGrid_Pruefen(grd_InventurListe,
                                                                                 Aktuelles_Benutzerverzeichnis, anlegen);
                                     },
                                     QStringLiteral("_dataGlobal._ExportGrid")),
                                 QStringLiteral("_dataGlobal._ExportGrid"));
        });
    });
    Zeilen_Aus([this] { return zeilenHolen(); });
}

TFInventurListe_HE::~TFInventurListe_HE() = default;

// Refills the creators at each showing. If the employees cannot be read, the window still opens
// and can be filtered by year and title.
void TFInventurListe_HE::doShow()
{
    cb_ErstelltVon->clear();
    // The empty entry at index 0 stands for "no restriction"; Filter_Geleert relies on this
    // position and zeilenHolen on the empty text.
    cb_ErstelltVon->addItem(QString(), -1);
    try {
        _Mitarbeiter_Fuellen(cb_ErstelltVon, ta_Liste);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFInventurListe_HE.FormShow()"), QStringLiteral("Problem beim Ermitteln der Mitarbeiter."),
                                        fehlerText(e), &e);
    }
    // the list stays empty until it is refreshed
    m_bereit = false;
    // While the base class shows the window, m_bereit is false, so a row request made in this call
    // gets an empty list without a query.
    TFListenfenster::doShow();
    m_bereit = true;
}

void TFInventurListe_HE::keyPressEvent(QKeyEvent* e)
{
    // Return and the keypad's Enter open the current row only while the grid has the focus. In the
    // filter fields the key goes on to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && grd_InventurListe->hasFocus()) {
        mv::vcl::guarded([this] { Oeffnen(); });
        return;
    }
    TFListenfenster::keyPressEvent(e);
}

// Returns the filter to its starting state: the current year instead of a blank one, and the empty
// creator entry. The title is not touched here.
void TFInventurListe_HE::Filter_Geleert()
{
    edt_Jahr->setValue(QDate::currentDate().year());
    cb_ErstelltVon->setCurrentIndex(0);
}

void TFInventurListe_HE::_Filter_Zuruecksetzen()
{
    Filter_Zuruecksetzen();
}

void TFInventurListe_HE::_Aktualisieren()
{
    Aktualisieren();
}

// Supplies the rows for the grid. Failures are shown here and answered with an empty list, so the
// optional is filled on every path and the old rows do not remain beside a filter they do not
// match.
std::optional<QList<QVariantMap>> TFInventurListe_HE::zeilenHolen()
{
    if (!m_bereit)
        return QList<QVariantMap>();
    // Writes the trimmed title back into the field, so the user sees exactly the text that is
    // searched for.
    edt_Titel->setText(edt_Titel->text().trimmed());
    THEListenFilter f;
    f.Jahr = edt_Jahr->text();
    // An empty creator text becomes -1 whatever data the entry carries; otherwise the entry's data
    // is taken as the personnel number.
    f.ErstelltVonPersNr = cb_ErstelltVon->currentText().trimmed().isEmpty() ? -1 : cb_ErstelltVon->currentData().toInt();
    f.Titel = edt_Titel->text();
    QList<THEKopf> koepfe;
    QString meldung;
    // a refused filter or a failed read leaves the list empty
    try {
        if (!TInventurHE(ta_Liste)._Koepfe(f, koepfe, meldung)) {
            mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return QList<QVariantMap>();
        }
    } catch (const std::exception& e) {
        mv::vcl::messageDlg(QStringLiteral("Problem beim Ermitteln der Inventurzähllisten.\r\n") + fehlerText(e),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return QList<QVariantMap>();
    }
    QList<QVariantMap> l;
    // The keys must equal the column names given to Spalte in the constructor, since they link
    // value and column. ERLEDIGT becomes a boolean: "J" gives true, any other content false.
    for (const THEKopf& k : koepfe)
        l << QVariantMap{{"NUMMER", k.Nummer},
                         {"JAHR", k.Jahr},
                         {"TITEL", k.Titel},
                         {"ERSTELLT_VON", k.ErstelltVon},
                         {"ERSTELLT_AM", k.ErstelltAm.toString(QStringLiteral("dd.MM.yyyy hh:mm"))},
                         {"ERLEDIGT", k.Erledigt == QLatin1String("J")},
                         {"BEMERKUNG", k.Bemerkung}};
    return l;
}

void TFInventurListe_HE::Oeffnen()
{
    Uebernehmen();
}

// Stores the current row's number for the caller; the key has to match the one filled in
// zeilenHolen.
void TFInventurListe_HE::Auswahl_Uebergeben()
{
    Gewaehlte_Nummer = Aktuelle_Zeile().value(QStringLiteral("NUMMER")).toInt();
}

// Resets the number before the base class continues, so a number left from an earlier selection
// cannot be mistaken for a choice.
void TFInventurListe_HE::Auswahl_Abbrechen()
{
    Gewaehlte_Nummer = -1;
    TFListenfenster::Auswahl_Abbrechen();
}
