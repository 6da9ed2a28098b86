/*
 * Lets the user tick positions of an order for a new delivery note to the supplier and works out
 * how much of each is still open. _Bestellung_Setzen reads the positions, asks for the quantity
 * already at the supplier and builds the list. On accepting, the ticked row numbers go into a list
 * held by _dataBestell and the order number is handed over as the choice. Lieferscheinzeile turns
 * one row number into the values of a delivery-note line, using the same calculation of the open
 * quantity as the list.
 */
#include "purchasing/bestellung/fbestposlieferung.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

#include "components/infopanel/infopanel.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "purchasing/daten/databestell.h"

using namespace datenzugriff;

TFBestposLieferung::TFBestposLieferung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FBestposLieferung"));
    setClassName(QStringLiteral("TFBestposLieferung"));
    setCaption(QStringLiteral("Übernahme Bestellpositionen in Lieferschein an Lieferant"));
    resize(700, 450);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Übernahme Bestellpositionen in Lieferschein an Lieferant"),
                                  QStringLiteral("Es wird ein neuer Lieferschein an Lieferant erzeugt. Wählen Sie hier die "
                                                 "Bestellpositionen, die in den Lieferschein übernommen werden sollen. Es "
                                                 "werden nur die ausgewählten Positionen übernommen."),
                                  50));
    lst_Positionen = new QListWidget(this);
    lst_Positionen->setObjectName(QStringLiteral("lst_Positionen"));
    v->addWidget(lst_Positionen, 1);
    auto* zeile = new QHBoxLayout;
    const auto knopf = [this, zeile](const char* name, const QString& text) {
        return fensterbau::knopfInZeile(this, zeile, name, text);
    };
    btn_AlleAuswaehlen = knopf("btn_AlleAuswaehlen", QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = knopf("btn_AuswahlAufheben", QStringLiteral("Auswahl aufheben"));
    zeile->addStretch(1);
    btn_Uebernehmen = knopf("btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Uebernehmen->setToolTip(QStringLiteral("Übernahme in einen neuen Lieferschein"));
    btn_Abbrechen = knopf("btn_Abbrechen", QStringLiteral("Abbrechen"));
    v->addLayout(zeile);
    setCancelButton(btn_Abbrechen);
    connect(btn_AlleAuswaehlen, &QPushButton::clicked, this, [this] { _Alle_Auswaehlen(true); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { _Alle_Auswaehlen(false); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

// A negative supplier quantity counts as 0, so it cannot raise the result above BMenge: 10 and 4
// give 6, 10 and -2 give 10.
double TFBestposLieferung::Offene_Menge(double BMenge, double BeimLieferanten)
{
    return BMenge - std::max(BeimLieferanten, 0.0);
}

namespace {

// the quantity already at the supplier; 0 when it could not be read (told)
double beimLieferanten(int BestNr, int BestPos)
{
    // Without the data object the supplier quantity counts as 0, so the whole ordered quantity
    // appears as open.
    if (!_dataBestell)
        return 0;
    const TErgebnis<double> r = _dataBestell->_Get_Bestpos_Liefmenge(BestNr, BestPos);
    _Ergebnis_Zeigen(r, QStringLiteral("T_dataBestell._Get_Bestpos_Liefmenge()"));
    return r.wertOder(0);
}

} // namespace

// Works in two passes: the rows are first copied into zeilen, and the supplier quantities are
// looked up, one call per position, only after the query and its transaction have ended. A second
// call rebuilds the list, so ticks made before it are lost.
void TFBestposLieferung::_Bestellung_Setzen(int BestellNr)
{
    m_bestellNr = BestellNr;
    lst_Positionen->clear();
    setCaption(QStringLiteral("Bestellpositionen zu Bestellung ") + QString::number(BestellNr));
    struct Zeile {
        int nummer, pos;
        double bmenge;
        QString kz, teil, bez;
    };
    QList<Zeile> zeilen;
    {
        mv::db::Transaction t;
        t.setParams(rcParameter());
        gebunden(&t);
        TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
        // The description is cut to 80 characters before the cast, so a longer text still fits
        // varchar(80). A BMENGE of null is read as 0.
        auto q = abfrage(&t,
                         QStringLiteral("select bp.NUMMER, bp.BESTPOS, coalesce(bp.BMENGE, 0) as BMENGE, bp.KENNZEICHEN, "
                                        "bp.TEILENR, cast(substring(bp.TEILEBEZ from 1 for 80) as varchar(80)) as TEILEBEZ "
                                        "from BESTPOS bp where bp.BESTNR = :iBestellNr order by bp.BESTPOS, bp.NUMMER"),
                         {{QStringLiteral("iBestellNr"), BestellNr}});
        q->open();
        for (; !q->eof(); q->next())
            zeilen << Zeile{q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                            q->fieldByName(QStringLiteral("BESTPOS")).asInteger(),
                            q->fieldByName(QStringLiteral("BMENGE")).asDouble(),
                            q->fieldByName(QStringLiteral("KENNZEICHEN")).asString(),
                            q->fieldByName(QStringLiteral("TEILENR")).asString(),
                            q->fieldByName(QStringLiteral("TEILEBEZ")).asString()};
        q->close();
        ta.festschreiben();
    }
    const QLocale de(QLocale::German, QLocale::Germany);
    for (const Zeile& z : zeilen) {
        const double offen =
            Offene_Menge(z.bmenge, beimLieferanten(BestellNr, z.pos));
        // The texts are filled in by one arg call, which does not search inserted text for place
        // markers. A part number containing %4 is therefore shown unchanged, which a chain of
        // single calls would not ensure.
        auto* item = new QListWidgetItem(QStringLiteral("%1   %2 %3   %4   offen %5")
                                             .arg(z.pos)
                                             .arg(z.kz, z.teil, z.bez.simplified(), de.toString(offen, 'f', 2)),
                                         lst_Positionen);
        // The item carries NUMMER because btn_UebernehmenClick passes it on; BESTPOS appears only
        // in the item's text.
        item->setData(Qt::UserRole, z.nummer);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check box appears only once a check state has been set, so this line is needed even
        // though nothing is ticked at the start.
        item->setCheckState(Qt::Unchecked);
    }
    btn_Uebernehmen->setEnabled(lst_Positionen->count() > 0);
}

void TFBestposLieferung::_Alle_Auswaehlen(bool Auswaehlen)
{
    for (int i = 0; i < lst_Positionen->count(); ++i)
        lst_Positionen->item(i)->setCheckState(Auswaehlen ? Qt::Checked : Qt::Unchecked);
}

// Adds to the list in _dataBestell, so entries already there stay in it. The choice is handed over
// before the modal result is set, so it is in place when the dialog ends.
void TFBestposLieferung::btn_UebernehmenClick()
{
    for (int i = 0; i < lst_Positionen->count(); ++i)
        if (lst_Positionen->item(i)->checkState() == Qt::Checked && _dataBestell)
            _dataBestell->Ausgewaehlte_Bestellpositionen << lst_Positionen->item(i)->data(Qt::UserRole).toString();
    _Auswahl_Geben(this, TAuswahl(QString::number(m_bestellNr)));
    setModalResult(mv::vcl::mrOk);
}

// Returns an empty map when no row has this NUMMER. A position that exists always gets a MENGE
// entry, which comes last because its lookup needs the order and position numbers read from the
// row.
QVariantMap TFBestposLieferung::Lieferscheinzeile(int Nummer)
{
    QVariantMap z;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    gebunden(&t);
    TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
    auto q = abfrage(&t, QStringLiteral("select * from BESTPOS where NUMMER = :N"), {{QStringLiteral("N"), Nummer}});
    q->open();
    if (!q->eof()) {
        const auto f = [&q](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
        const int bestNr = f("BESTNR").asInteger();
        const int bestPos = f("BESTPOS").asInteger();
        z.insert(QStringLiteral("BESTNR"), bestNr);
        z.insert(QStringLiteral("BESTPOS"), bestPos);
        z.insert(QStringLiteral("MEHNR"), f("MEHNR").asInteger());
        z.insert(QStringLiteral("AUFTRAGNR"), f("AUFTRAGNR").asInteger());
        z.insert(QStringLiteral("AUFPOS"), f("AUFPOS").asInteger());
        z.insert(QStringLiteral("ARTIKELBEZ"), f("TEILEBEZ").asString());
        z.insert(QStringLiteral("ARTIKELNR"), f("TEILENR").asString());
        const QString kz = f("KENNZEICHEN").asString().trimmed();
        z.insert(QStringLiteral("ARTIKELART"), kz == QLatin1String("M") ? kz : QStringLiteral("A"));
        const QString aufart = f("AUFART").asString().trimmed();
        z.insert(QStringLiteral("AUFART"), aufart.isEmpty() ? QStringLiteral("F") : aufart);
        // A null TERMIN leaves the key out instead of storing an empty date, so readers must check
        // whether it exists.
        if (!f("TERMIN").isNull())
            z.insert(QStringLiteral("TERMIN"), f("TERMIN").asDateTime());
        // BMENGE is copied out before the query is closed, like the order and position numbers
        // above. The commit then comes before the supplier lookup, the same sequence as in
        // _Bestellung_Setzen.
        const double bmenge = f("BMENGE").asDouble();
        q->close();
        ta.festschreiben();
        z.insert(QStringLiteral("MENGE"),
                 Offene_Menge(bmenge, beimLieferanten(bestNr, bestPos)));
        return z;
    }
    q->close();
    ta.festschreiben();
    return z;
}
