// "+ Artikel" (F8) of the order form: an article from the article list with
// its sales price and its price articles appended as positions.
#include <QDate>
#include <QPoint>
#include <QPushButton>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "orders/dialoge/zusatzartikel.h"
#include "orders/daten/neueposition.h"
#include "orders/aktionen/preiswahl.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {
// Holds the ARTIKEL columns that artikelPruefen decides on. While da is false no article row was
// read and the three strings stay empty, so callers check da before they use them.
struct Artikelsatz {
    bool da = false;
    QString typ;
    QString kundenNr;
    QString ersatz;
};
// Reads the article with three single-value queries. The first one alone decides whether the
// article exists; the other two only add details to a record that already counts as found.
Artikelsatz artikelLesen(const QString& ArtikelNr)
{
    Artikelsatz a;
    if (!_dataGlobal)
        return a;
    // coalesce turns a NULL in TYP into an empty string, so an invalid or null result is left to
    // mean that there is no such row. An article with an empty type therefore still counts as
    // found.
    const TErgebnis<QVariant> typ = _dataGlobal->_Wert_Lesen(
        QStringLiteral("select coalesce(TYP, '') from ARTIKEL where ARTIKELNR = :NR"), QVariant(),
        {{QStringLiteral("NR"), ArtikelNr}});
    if (!_Ergebnis_Zeigen(typ) || !typ->isValid() || typ->isNull())
        return a;
    a.da = true;
    a.typ = typ->toString().trimmed();
    // A failure here or in the next query is shown but does not reset da. The field then stays
    // empty, which artikelPruefen reads as no fixed customer or no replacement article.
    const TErgebnis<QVariant> kundenNr = _dataGlobal->_Wert_Lesen(
        QStringLiteral("select coalesce(KUNDENNR, '') from ARTIKEL where ARTIKELNR = :NR"), QString(),
        {{QStringLiteral("NR"), ArtikelNr}});
    _Ergebnis_Zeigen(kundenNr);
    a.kundenNr = kundenNr.wertOder(QString()).toString().trimmed();
    const TErgebnis<QVariant> ersatz = _dataGlobal->_Wert_Lesen(
        QStringLiteral("select coalesce(ERSATZARTIKEL, '') from ARTIKEL where ARTIKELNR = :NR"), QString(),
        {{QStringLiteral("NR"), ArtikelNr}});
    _Ergebnis_Zeigen(ersatz);
    a.ersatz = ersatz.wertOder(QString()).toString().trimmed();
    return a;
}
// Yields an empty string when the data module is missing or the read fails, so a position can
// still be appended, only without its description.
QString artikelBezeichnung(const QString& ArtikelNr)
{
    if (!_dataGlobal)
        return QString();
    const TErgebnis<QVariant> bez = _dataGlobal->_Wert_Lesen(
        QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = :NR"), QString(), {{QStringLiteral("NR"), ArtikelNr}});
    _Ergebnis_Zeigen(bez);
    return bez.wertOder(QString()).toString();
}
// the article's price rows for the customer opened (true: there are some);
// a failure is shown
bool preiseGefunden(const QString& ArtikelNr, const QString& Kunde, double Menge)
{
    // The rows are selected for this quantity and the current time and are left in
    // _dataArtikel->qryArtGetVkPreis, where the callers fetch them and then close the query.
    // Callers must have checked _dataArtikel before. The result is dereferenced only once
    // _Ergebnis_Zeigen has accepted it.
    const TErgebnis<bool> r =
        _dataArtikel->_Art_Einzelpreis_Zusatzartikel_Einstellen(ArtikelNr, Kunde, true, QDateTime::currentDateTime(), Menge);
    return _Ergebnis_Zeigen(r, QStringLiteral("_Art_Einzelpreis_Zusatzartikel_Einstellen")) && *r;
}

} // namespace

// Wahl goes in with the article number and comes back complete: the number may have become that of
// the replacement, and price kind, quantity and possibly a date are filled in. False tells the
// caller to stop, and at that point no position has been appended. Typ counts only if the article
// could not be read; Zusatz merely changes the wording of one question.
bool TFAuftrag::artikelPruefen(TArtikelwahl& Wahl, const QString& Typ, bool Zusatz)
{
    Artikelsatz a = artikelLesen(Wahl.ArtikelNr);
    QString typ = a.da ? a.typ : Typ;
    const QString kunde = tKundenum->text().trimmed();
    // An empty KUNDENNR leaves the article open to every customer, so the question appears only
    // for an article tied to a customer other than the one in the form.
    if (a.da && !a.kundenNr.isEmpty() && a.kundenNr != kunde) {
        // _dataGlobal needs no test here: a.da can only be true if artikelLesen found it set.
        const TErgebnis<QVariant> name = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select SUCHNAME from KUNDEN where KUNDENNR = :NR"), QString(),
            {{QStringLiteral("NR"), a.kundenNr}});
        _Ergebnis_Zeigen(name);
        const QString suchname = name.wertOder(QString()).toString();
        if (messageDlg(QStringLiteral("Der ausgewählte Artikel ist einem anderen Kunden ") + suchname
                           + QStringLiteral(" (Kundennr.: ") + a.kundenNr + QStringLiteral(") fest zugeordnet! ")
                           + QStringLiteral("\r\n")
                           + (Zusatz ? QStringLiteral("Sind Sie sicher, daß Sie den Artikel dennoch einfügen wollen?")
                                     : QStringLiteral("Sind Sie sicher, daß Sie den Artikel dennoch einfügen möchten?")),
                       MsgType::Warning, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return false;
    }
    // Answering no keeps the chosen article and carries on; it does not cancel. Only one step is
    // taken, as the replacement's own ERSATZARTIKEL is not followed.
    if (a.da && !a.ersatz.isEmpty()
        && messageDlg(QStringLiteral("Der gewählte Artikel verweist auf einen Ersatzartikel:\r\nErsatz: ") + a.ersatz
                          + QStringLiteral("\r\n") + QStringLiteral("Soll der Ersatzartikel übernommen werden?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               == mv::vcl::mrYes) {
        const Artikelsatz e = artikelLesen(a.ersatz);
        if (e.da) {
            Wahl.ArtikelNr = a.ersatz;
            // The type has to change together with the number, because the price kind below is
            // derived from it.
            typ = e.typ;
        } else {
            messageDlg(QStringLiteral("Der Ersatzartikel ist nicht vorhanden!\r\nEs wird der zuvor gewählte Artikel "
                                      "übernommen."),
                       MsgType::Error, mv::vcl::mbOK);
        }
    }
    // Must come after the replacement question, so that the price kind belongs to the article
    // finally taken. The quantity starts at 1 and stays so unless the kind is "A", where the
    // quantity dialog can set quantity and date and its result decides whether the check succeeds.
    Wahl.Preisart = auftragaktionen::_Preisart_Von_Artikeltyp(typ);
    Wahl.Menge = 1;
    if (Wahl.Preisart == QLatin1String("A"))
        return _Artikelmenge_Eingeben(Wahl.ArtikelNr, Wahl.Menge, Wahl.Datum);
    return true;
}

void TFAuftrag::artikelHinzufuegen()
{
    // "+ Artikel" (F8): articles with their prices from the article list
    if (!rechtPruefen(btArtikelListe) || !btArtikelListe->isEnabled() || Auftragsnummer() <= 0)
        return;
    const QString kunde = tKundenum->text().trimmed();
    if (kunde.isEmpty()) {
        messageDlg(QStringLiteral("Bitte wählen Sie zuerst einen Kunden aus."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Pending changes are dealt with before the article list opens; if that does not succeed,
    // nothing is chosen or appended.
    if (!_Speichern_Ausstehend())
        return;
    QString nummer, name, typ, meh;
    if (!_Artikelliste_Auswahl_Daten(nummer, name, typ, meh) || nummer.trimmed().isEmpty())
        return;
    // Only number and type are handed on. The unit is read again in artikelEinfuegen, since a
    // replacement article may have taken the place of the one picked here.
    artikelEinfuegen(nummer.trimmed(), typ, false);
}

// Appends the article in one of three ways: a single unpriced position for a stock order, the
// prices marked by the user if several tie, or otherwise every price row found. Rights, a filled
// customer number and pending changes are not tested here, so the caller has to settle them first.
// Gezogen is only passed on to artikelPruefen.
void TFAuftrag::artikelEinfuegen(const QString& ArtikelNr, const QString& Typ, bool Gezogen)
{
    const QString kunde = tKundenum->text().trimmed();
    TArtikelwahl wahl;
    wahl.ArtikelNr = ArtikelNr;
    if (!artikelPruefen(wahl, Typ, Gezogen))
        return;
    // Fetched once and used for all rows appended below, so the article and its price articles
    // share one position number. A value of 0 or less ends the method before anything is added.
    const int pos = _Auftrag_Get_MaxAufpos(Auftragsnummer());
    if (pos <= 0)
        return;
    // The date is valid only if one was set along with the quantity; otherwise the positions get
    // an empty date text.
    const QString termin = wahl.Datum.isValid() ? wahl.Datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const QString projekt = kopfFeld("PROJEKTNR");
    int mehnr = 0;
    if (_dataGlobal) {
        // Read after artikelPruefen, so it is the unit of the replacement if that was taken. It
        // stays 0 if the read fails.
        const TErgebnis<QVariant> meh = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select MEHNR from ARTIKEL where ARTIKELNR = :NR"), 0, {{QStringLiteral("NR"), wahl.ArtikelNr}});
        _Ergebnis_Zeigen(meh);
        mehnr = meh.wertOder(0).toInt();
    }
    // Remembers NUMMER of the row to select at the end; -1 means there is none.
    int artikelzeile = -1;
    if (kopfFeld("LAGERAUF") == QLatin1String("J")) {
        // a stock order carries no prices
        if (_Neue_AuftragPos(pos, -1, -1, wahl.ArtikelNr, artikelBezeichnung(wahl.ArtikelNr), termin, wahl.Menge,
                             mehnr, 0, 1, 0, QString(), wahl.Preisart, QStringLiteral("N"), QString(), 0, 0, projekt,
                             0, QString(), -1, -1)) {
            QAufpos->post();
            artikelzeile = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
        }
    } else if (_dataArtikel && preiseGefunden(wahl.ArtikelNr, kunde, wahl.Menge)) {
        mv::db::Query* preise = _dataArtikel->qryArtGetVkPreis;
        // Read from the first price row, before the query is closed for the picker.
        if (preise->fieldByName(QStringLiteral("IANZAHLPREISE")).asInteger() > 1) {
            // several prices tie: the user marks the ones to take, in the
            // order of marking
            preise->close();
            // Starts as true so that an unregistered form or one that could not be created ends
            // the same way as a cancelled picker.
            bool abbruch = true;
            QList<int> gewaehlt;
            const QString klasse = QStringLiteral("TFPreise_Auswahl");
            if (!Formularregister().vorhanden(klasse)) {
                _Bereich_Nicht_Verfuegbar(klasse);
            } else if (mv::vcl::Form* w = Formularregister().erzeugen(klasse, this, TFormularSchluessel())) {
                // Article and customer are passed as properties and must be set before showModal.
                // The marked prices must be read back before free releases the form.
                w->setProperty("ArtikelNr", wahl.ArtikelNr);
                w->setProperty("KundenNr", kunde);
                // "Übernehmen" closes the picker with OK
                abbruch = w->showModal() != mv::vcl::mrOk;
                for (const QVariant& v : w->property("Gewaehlte_Preise").toList())
                    gewaehlt << v.toInt();
                w->free();
            }
            // Leaving here skips the totals and the saving below, which is possible because no
            // position has been appended yet.
            if (abbruch || gewaehlt.isEmpty()) {
                brAufpos->setFocus();
                return;
            }
            const QList<auftragaktionen::TPreiswahlZeile> zeilen =
                auftragaktionen::_Preiswahl_Zeilen(gewaehlt, wahl.ArtikelNr, wahl.Menge, mehnr, wahl.Preisart);
            for (const auftragaktionen::TPreiswahlZeile& z : zeilen) {
                // no price set: the user chose the price himself
                if (!_Neue_AuftragPos(pos, -1, -1, z.ArtikelNr, z.Bezeichnung, termin, z.Menge, z.MehNr, z.Wert,
                                      z.Preismenge, z.Rabatt, QString(), z.Preisart, z.Skontofaehig, QString(), 0, 0,
                                      projekt, 0, z.Wertart, -1, -1))
                    continue;
                QAufpos->post();
                // Keeps the first row of kind "A"; later ones do not replace it.
                if (z.Preisart == QLatin1String("A") && artikelzeile < 0)
                    artikelzeile = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
            }
        } else {
            // Copy of one price row, so that the price query can be read to its end and closed
            // before the first position is appended.
            struct Zeile {
                QString artikel, typ, wertart, skonto;
                int satz = 0, mehnr = 0;
                double rabatt = 0, preismenge = 1, wert = 0, menge = 0;
            };
            QList<Zeile> zeilen;
            for (preise->first(); !preise->eof(); preise->next()) {
                Zeile z;
                const auto f = [preise](const char* n) -> mv::db::Field& {
                    return preise->fieldByName(QLatin1String(n));
                };
                z.artikel = f("CARTIKELNR").asString().trimmed();
                z.typ = f("CTYP").asString().trimmed();
                z.wertart = f("WERTART").asString();
                z.skonto = f("SKONTOFAEHIG").asString();
                z.satz = f("PREISSATZNR").asInteger();
                z.mehnr = f("IMEHNR").asInteger();
                z.rabatt = f("RABATTPROZ").asDouble();
                z.preismenge = f("PREISMENGE").asDouble();
                z.wert = f("WERT").asDouble();
                z.menge = f("DMENGE").asDouble();
                zeilen << z;
            }
            preise->close();
            for (const Zeile& z : std::as_const(zeilen)) {
                // The price row takes precedence and the checked choice fills gaps. With 5
                // entered, a row with DMENGE 2 is appended with 2 and a row with DMENGE 0 with 5.
                // Unit and price kind follow the same pattern. A row that cannot be appended is
                // skipped and the rest still follow.
                if (!_Neue_AuftragPos(pos, -1, -1, z.artikel, artikelBezeichnung(z.artikel), termin,
                                      z.menge > 0 ? z.menge : wahl.Menge, z.mehnr > 0 ? z.mehnr : mehnr, z.wert,
                                      z.preismenge, z.rabatt, QString(), z.typ.isEmpty() ? wahl.Preisart : z.typ,
                                      z.skonto, QString(), 0, 0, projekt, z.satz, z.wertart, -1, -1))
                    continue;
                QAufpos->post();
                if (z.typ == QLatin1String("A") && artikelzeile < 0)
                    artikelzeile = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
            }
        }
    }
    // The total is calculated before the positions are saved and read again. Since the rows are
    // reloaded, the article's row is found again by its NUMMER.
    _Nettosumme_Berechnen();
    _Aufpos_Speichern();
    _Aufpos_Lesen();
    if (artikelzeile > 0)
        QAufpos->locate(QStringLiteral("NUMMER"), artikelzeile);
    _Kundennummer_Sperre();
}

// Unlike artikelEinfuegen this has no stock order case and no price picker: every price row found
// is appended. It also does its own checks of rights, customer and pending changes.
void TFAuftrag::zusatzartikelHinzufuegen()
{
    // "+ Zusatzartikel": an additional-cost article valid for the customer
    // with all its price rows under one new position number
    if (!rechtPruefen(btnZusatzArtikel) || Auftragsnummer() <= 0)
        return;
    const QString kunde = tKundenum->text().trimmed();
    if (kunde.isEmpty()) {
        messageDlg(QStringLiteral("Bitte geben Sie zuerst einen Kunden an."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QString klasse = QStringLiteral("TFZusatzkosten");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    if (!_Speichern_Ausstehend() || !_dataGlobal)
        return;
    // the additional-cost article taken
    TArtikelwahl wahl;
    wahl.ArtikelNr = _Zusatzartikel_Waehlen(this, btnZusatzArtikel->mapToGlobal(QPoint(0, 0)).x(), kunde,
                                            qryAufstamm->fieldByName(QStringLiteral("BESTDATUM")).asDate());
    // An empty number means nothing was taken. No type is known from the selection, so the
    // fallback type is empty.
    if (wahl.ArtikelNr.isEmpty() || !artikelPruefen(wahl, QString(), true))
        return;
    const int pos = _Auftrag_Get_MaxAufpos(Auftragsnummer());
    // The order of the tests matters: preiseGefunden uses _dataArtikel without testing it.
    if (pos <= 0 || !_dataArtikel || !preiseGefunden(wahl.ArtikelNr, kunde, wahl.Menge))
        return;
    mv::db::Query* preise = _dataArtikel->qryArtGetVkPreis;
    QList<QVariantMap> zeilen;
    // The rows are copied by column name so that the query is closed before positions are
    // appended.
    for (preise->first(); !preise->eof(); preise->next()) {
        QVariantMap z;
        for (const char* n : {"CARTIKELNR", "CTYP", "WERTART", "SKONTOFAEHIG", "PREISSATZNR", "IMEHNR", "RABATTPROZ",
                              "PREISMENGE", "WERT", "DMENGE"})
            z.insert(QLatin1String(n), preise->fieldByName(QLatin1String(n)).value());
        zeilen << z;
    }
    preise->close();
    const QString projekt = kopfFeld("PROJEKTNR");
    for (const QVariantMap& z : std::as_const(zeilen)) {
        const QString artikel = z.value(QStringLiteral("CARTIKELNR")).toString().trimmed();
        const double menge = z.value(QStringLiteral("DMENGE")).toDouble();
        // Only the quantity has a fallback here: DMENGE 0 gives way to the quantity in wahl, while
        // unit and price kind are taken from the row as they are. The first row that cannot be
        // appended ends the loop; rows posted before it remain and are still totalled and saved
        // below.
        if (!_Neue_AuftragPos(pos, -1, -1, artikel, artikelBezeichnung(artikel), QString(),
                              menge > 0 ? menge : wahl.Menge, z.value(QStringLiteral("IMEHNR")).toInt(),
                              z.value(QStringLiteral("WERT")).toDouble(), z.value(QStringLiteral("PREISMENGE")).toDouble(),
                              z.value(QStringLiteral("RABATTPROZ")).toDouble(), QString(),
                              z.value(QStringLiteral("CTYP")).toString().trimmed(),
                              z.value(QStringLiteral("SKONTOFAEHIG")).toString(), QString(), 0, 0, projekt,
                              z.value(QStringLiteral("PREISSATZNR")).toInt(), z.value(QStringLiteral("WERTART")).toString(),
                              -1, -1))
            break;
        QAufpos->post();
    }
    _Nettosumme_Berechnen();
    _Aufpos_Speichern();
    _Aufpos_Lesen();
    _Kundennummer_Sperre();
}
