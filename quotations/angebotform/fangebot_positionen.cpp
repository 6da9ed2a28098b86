// The quotation window's positions: reading and writing the rows, their
// values, and the ways rows are added (master article with its price rows,
// pre-calculation article with its scale prices, enquiry positions).
#include <QDate>
#include <QDateTime>
#include <QMetaObject>
#include <QPoint>
#include <QLocale>
#include <QPushButton>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/forms/auswahl.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/zusatzartikelauswahl.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebot/positionswerte.h"
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"
#include "quotations/angebotauswahl/fangebotauswahlaufpos.h"
#include "quotations/angebotform/fangebot.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

// Gives the NUMMER of the row the cursor stands on, or 0 when the query is closed or has no rows.
// Callers test for a value above 0 before they read fields of QAngebotPos, so this check also
// guards those reads.
int TFAngebot::aktuelleZeile() const
{
    if (!QAngebotPos->active() || QAngebotPos->isEmpty())
        return 0;
    return QAngebotPos->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

// Asks the data layer for the last POS of the quotation, not the grid, so the answer doesn't
// depend on the row selected. With a last POS of 7 the next one is 8.
int TFAngebot::naechstePos() const { return _dataAngebot->_Letzte_Pos(AngebotNr()) + 1; }

// Reads the rows again from the database and puts the cursor back on the row it was on. The
// methods here that change rows through _dataAngebot call this afterwards, because those changes
// are not made through QAngebotPos and would otherwise not show. Without a quotation (number 0 or
// less) the query stays closed and aktuelleZeile() then gives 0.
void TFAngebot::_Positionen_Lesen()
{
    mv::vcl::WaitCursor warten;
    // Has to be taken before close(), since aktuelleZeile() gives 0 on a closed query and the
    // position in the list would be lost.
    const int merken = aktuelleZeile();
    QAngebotPos->disableControls();
    try {
        QAngebotPos->close();
        // The previous transaction is ended after the query is closed, and a new one is started
        // below just before it is opened, so each read runs in its own transaction.
        transaktionFestschreiben(ta_Positionen);
        const int nr = AngebotNr();
        if (nr > 0) {
            ta_Positionen->start();
            QAngebotPos->paramByName(QStringLiteral("iAngebotNr")).setValue(nr);
            QAngebotPos->open();
            if (merken > 0)
                QAngebotPos->locate(QStringLiteral("NUMMER"), QVariant(merken));
        }
    } catch (const std::exception& e) {
        // The controls were disabled above, so they must be enabled on this path as well as on the
        // normal one. Otherwise the grid would stay frozen after a failed read.
        QAngebotPos->enableControls();
        fensterbau::datenbankfehler(QAngebotPos, QStringLiteral("TFAngebot._Positionen_Lesen()"), e);
        return;
    }
    QAngebotPos->enableControls();
    _Hole_Aufgaben();
    btnZusatzartikel->setStyleSheet(QString());
    _Sprachflagge_Setzen();
}

// Writes an open edit of the current row and then settles the transaction. The result is true when
// there was nothing to save, and false when either step failed. Callers go on reading fields such
// as POS and ARTIKELNR from QAngebotPos afterwards, so the query has to stay open and on its row
// here.
bool TFAngebot::_Positionen_Speichern()
{
    if (!QAngebotPos->active())
        return true;
    // The short circuit matters: speichern() is called only for a row in edit state, and a failed
    // save returns before the transaction is touched.
    if (QAngebotPos->isEditing() && !fensterbau::speichern(QAngebotPos))
        return false;
    try {
        transaktionBehalten(ta_Positionen);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(QAngebotPos, QStringLiteral("TFAngebot._Positionen_Speichern()"), e);
        return false;
    }
    return true;
}

// Recalculates the three derived amounts of the row being edited from quantity, unit price, price
// quantity, discount and VAT rate. It only fills the fields SUMME, MWST and GESAMT; the row is not
// saved here. Outside an edit it does nothing, because the fields could not be set then.
void TFAngebot::_Position_rechnen()
{
    if (!QAngebotPos->active() || !QAngebotPos->isEditing())
        return;
    auto z = [this](const char* f) { return QAngebotPos->fieldByName(QLatin1String(f)).asDouble(); };
    // The leading :: picks the free calculation function, whose name differs from this method only
    // in the capital R.
    const TPositionsWerte w = ::_Position_Rechnen(z("BMENGE"), z("EINZELPREIS"), z("PREISMENGE"), z("RABATT"),
                                                  z("MWSTPROZ"));
    QAngebotPos->fieldByName(QStringLiteral("SUMME")).setAsDouble(w.Summe);
    QAngebotPos->fieldByName(QStringLiteral("MWST")).setAsDouble(w.Mwst);
    QAngebotPos->fieldByName(QStringLiteral("GESAMT")).setAsDouble(w.Gesamt);
}

void TFAngebot::_Angebotswert_Anzeigen()
{
    // The total comes from the data layer, so edits not yet saved are not in it. It is shown in
    // German notation with two decimals, for example 1234.5 as 1.234,50, and the label is emptied
    // when there is no quotation.
    const int nr = AngebotNr();
    lbl_Angebotswert->setText(nr > 0 ? QLocale(QLocale::German).toString(_dataAngebot->_Angebotswert(nr), 'f', 2)
                                     : QString());
}

// Adds one position with all its values given by the caller. An open edit is saved first, because
// the reading afterwards closes the query. List and total are refreshed even when the insert
// failed, and the return value reports the insert alone.
bool TFAngebot::_Neue_AngebotPos(int Pos, const QString& ArtikelNr, const QString& ArtikelBez, double BMenge,
                                 int MehNr, double EinzelPreis, double PreisMenge, double Rabatt,
                                 const QString& Bemerkung, const QString& PreisArt, const QString& Skontofaehig,
                                 const QString& WertArt, int AnfrageNr, int AnfragePos)
{
    const int nr = AngebotNr();
    if (nr <= 0)
        return false;
    _Positionen_Speichern();
    const bool ok = _Ergebnis_Zeigen(_dataAngebot->_Neue_AngebotPos(nr, Pos, ArtikelNr, ArtikelBez, BMenge, MehNr,
                                                                    EinzelPreis, PreisMenge, Rabatt, Bemerkung,
                                                                    PreisArt, Skontofaehig, WertArt, AnfrageNr,
                                                                    AnfragePos),
                                     QStringLiteral("TFAngebot._Neue_AngebotPos()"));
    _Positionen_Lesen();
    _Angebotswert_Anzeigen();
    return ok;
}

// Common path for adding a master article, used by the article list, the enquiry positions and the
// additional-cost articles. It asks for the quantity, then either inserts through the data layer
// or hands over to the price choice. True means at least one row was added; a cancelled quantity
// prompt, a failed insert and an insert of 0 rows all give false.
bool TFAngebot::stammartikelEinfuegen(const QString& ArtikelNr, const QString& Typ, int AnfragePos, int AnfrageNr,
                                      const QString& ArtikelBez, int Pos)
{
    double menge = 1;
    QDateTime kundenDatum;
    if (!_Artikelmenge_Eingeben(ArtikelNr, menge, kundenDatum))
        return false;
    // Comes before the branch so that both ways, price choice and direct insert, start with the
    // current row saved.
    _Positionen_Speichern();
    // no quantity: the user picks the article's price rows
    if (menge == 0 && Typ == QLatin1String("A"))
        return _Preise_Auswaehlen(ArtikelNr, ArtikelBez, AnfragePos, AnfrageNr) > 0;
    const TErgebnis<int> zeilen = _dataAngebot->_Stammartikel_Einfuegen(
        AngebotNr(), ArtikelNr, Typ, AnfragePos, AnfrageNr, Kopf("KUNDENNR"), ArtikelBez, menge, Pos);
    _Ergebnis_Zeigen(zeilen, QStringLiteral("TFAngebot._Stammartikel_Einfuegen()"));
    _Positionen_Lesen();
    _Angebotswert_Anzeigen();
    // A failed result counts as 0 rows here, so the caller sees false without a separate error
    // check; the failure itself was passed to _Ergebnis_Zeigen() above.
    return zeilen.wertOder(0) > 0;
}

// Goes from the choice in the article list through artikelPruefen() to stammartikelEinfuegen().
// The customer is required first because the check compares it with the customer an article is
// bound to.
void TFAngebot::btnStammartikelClick()
{
    if (AngebotNr() <= 0)
        return;
    const QString kunde = Kopf("KUNDENNR");
    if (kunde.isEmpty()) {
        messageDlg(QStringLiteral("Bitte erst einen Kunden angeben!"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    _Positionen_Speichern();
    QString artikelNr;
    if (!_Artikelliste_Auswahl(artikelNr) || artikelNr.trimmed().isEmpty())
        return;
    QVariantMap artikel{{QStringLiteral("ARTIKELNR"), artikelNr.trimmed()}};
    if (!artikelPruefen(artikel, kunde))
        return;
    // The values are taken from the map and not from artikelNr, since artikelPruefen() may have
    // replaced the chosen article by its substitute. The two zeros stand for no enquiry position
    // and no enquiry.
    stammartikelEinfuegen(artikel.value(QStringLiteral("ARTIKELNR")).toString(),
                          T_dataAngebot::_Positionsart(artikel.value(QStringLiteral("TYP")).toString()), 0, 0,
                          artikel.value(QStringLiteral("ARTIKELBEZ")).toString());
}

// Checks a chosen article and fills in its data. On entry only ARTIKELNR is read from the map; on
// success the whole map is replaced by the six fields read below, of the article or of its
// substitute. On false the map is left as it was, because it is assigned only at the very end.
bool TFAngebot::artikelPruefen(QVariantMap& Artikel, const QString& KundenNr)
{
    const QString artikelNr = Artikel.value(QStringLiteral("ARTIKELNR")).toString();
    const QString kunde = KundenNr;
    QVariantMap artikel, ersatz;
    try {
        TransaktionsWaechter ta(ta_Lesen, TransaktionsBeginn::Neu);
        // One query fetches the article and its substitute together, told apart by REIHENFOLGE. If
        // article 100 names 200 as its substitute, 100 comes with 0 and 200 with 1. An article
        // that names itself gives one row with 0, so no substitute is recorded. A substitute of
        // the substitute is not followed.
        auto q = datenzugriff::abfrage(
            ta_Lesen,
            QStringLiteral("select a.ARTIKELNR, a.ARTIKELBEZ, a.ERSATZARTIKEL, a.KUNDENNR, a.TYP, a.ARTBESCHR, case when "
                           "(a.ARTIKELNR = :cArtikelNr) then 0 else 1 end as REIHENFOLGE from ARTIKEL a where "
                           "(a.ARTIKELNR = :cArtikelNr) or (a.ARTIKELNR = (select b.ERSATZARTIKEL from ARTIKEL b "
                           "where b.ARTIKELNR = :cArtikelNr)) order by REIHENFOLGE asc"),
            {{QStringLiteral("cArtikelNr"), artikelNr.trimmed()}});
        q->open();
        for (; !q->eof(); q->next()) {
            QVariantMap z;
            for (const char* f : {"ARTIKELNR", "ARTIKELBEZ", "ERSATZARTIKEL", "KUNDENNR", "TYP", "ARTBESCHR"})
                z.insert(QLatin1String(f), q->fieldByName(QLatin1String(f)).asString().trimmed());
            if (q->fieldByName(QStringLiteral("REIHENFOLGE")).asInteger() == 0)
                artikel = z;
            else
                ersatz = z;
        }
        q->close();
        // The read transaction ends before the message boxes below, so it is not held open while
        // the user decides.
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAngebot.btArtikelListeClick()"),
                                        QStringLiteral("Fehler beim Ermitteln des Artikels.\r\n") +
                                            datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
        return false;
    }
    if (artikel.isEmpty()) {
        messageDlg(QStringLiteral("Der Artikel konnte nicht übernommen werden.\r\n(Artikel nicht gefunden.)"),
                   MsgType::Error, mv::vcl::mbOK);
        return false;
    }
    const QString eigenerKunde = artikel.value(QStringLiteral("KUNDENNR")).toString();
    // An empty customer number or "0" means the article is not bound to a customer. Otherwise it
    // must match the quotation's customer, ignoring case, or the user has to confirm; any answer
    // but Yes refuses the article.
    if (!eigenerKunde.isEmpty() && eigenerKunde != QLatin1String("0")
        && eigenerKunde.compare(kunde, Qt::CaseInsensitive) != 0) {
        QString suchname;
        try {
            TransaktionsWaechter ta(ta_Lesen, TransaktionsBeginn::Neu);
            suchname = datenzugriff::wert(ta_Lesen, QStringLiteral("select k.SUCHNAME from KUNDEN k where k.KUNDENNR = :K"),
                                        {{QStringLiteral("K"), eigenerKunde}})
                           .toString()
                           .trimmed();
            ta.festschreiben();
        } catch (const std::exception&) {
            // the question below names the customer by number alone then
        }
        if (messageDlg(QStringLiteral("Der ausgewählte Artikel ist einem anderen Kunden ") + suchname
                           + QStringLiteral(" (Kundennr.: ") + eigenerKunde + QStringLiteral(") fest zugeordnet! ")
                           + QStringLiteral("\r\n")
                           + QStringLiteral("Sind Sie sicher, daß Sie den Artikel dennoch einfügen wollen?"),
                       MsgType::Warning, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return false;
    }
    const QString ersatzNr = artikel.value(QStringLiteral("ERSATZARTIKEL")).toString();
    // The question is left out when the article names itself as substitute. If the user agrees but
    // the query found no row for the substitute, the article chosen first is kept and the user is
    // told so.
    if (!ersatzNr.isEmpty() && ersatzNr != artikel.value(QStringLiteral("ARTIKELNR")).toString()
        && messageDlg(QStringLiteral("Der gewählte Artikel verweist auf einen Ersatzartikel.\r\nErsatzartikelnummer: ")
                          + ersatzNr + QStringLiteral("\r\n\r\nSoll der Ersatzartikel übernommen werden?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               == mv::vcl::mrYes) {
        if (ersatz.isEmpty())
            messageDlg(QStringLiteral("Der Ersatzartikel ist nicht vorhanden.\r\n\r\nEs wird der zuvor gewählte Artikel "
                                      "übernommen."),
                       MsgType::Information, mv::vcl::mbOK);
        else
            artikel = ersatz;
    }
    Artikel = artikel;
    return true;
}

// Adds one or more pre-calculation articles. Each chosen number is looked up in VKARTIKEL for its
// type and description and then inserted; a number without a row there is skipped without a
// message. List and total are refreshed once after the loop, not per article.
void TFAngebot::btnKalkArtikelClick()
{
    if (AngebotNr() <= 0)
        return;
    const QString kunde = Kopf("KUNDENNR");
    if (kunde.isEmpty()) {
        messageDlg(QStringLiteral("Bitte wählen Sie zuerst einen Kunden aus."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    _Positionen_Speichern();
    QStringList gewaehlt;
    if (_VkArtikelliste_Auswahl(this, kunde, &gewaehlt) != 1)
        return;
    for (const QString& nr : gewaehlt) {
        QString typ, bez;
        bool gefunden = false;
        try {
            // The guard lives only inside the try block, so the read transaction is finished
            // before the insert below runs and the next pass can start its own.
            TransaktionsWaechter ta(ta_Lesen, TransaktionsBeginn::Neu);
            auto q = datenzugriff::abfrage(ta_Lesen,
                                         QStringLiteral("select vka.ARTIKELNR, vka.TYP, vka.ARTIKELBEZ from VKARTIKEL vka "
                                                        "where vka.ARTIKELNR = :cArtikelnr"),
                                         {{QStringLiteral("cArtikelnr"), nr.trimmed()}});
            q->open();
            if (!q->eof()) {
                gefunden = true;
                typ = q->fieldByName(QStringLiteral("TYP")).asString().trimmed();
                bez = q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
            }
            q->close();
            ta.festschreiben();
        } catch (const std::exception& e) {
            fensterbau::datenbankfehler(QAngebotPos, QStringLiteral("TFAngebot.btnKalkArtikelClick()"), e);
            return;
        }
        if (gefunden)
            _Ergebnis_Zeigen(_dataAngebot->_Kalkulationsartikel_Einfuegen(AngebotNr(), nr.trimmed(), typ, kunde, bez),
                             QStringLiteral("TFAngebot._Kalkulationsartikel_Einfuegen()"));
    }
    _Positionen_Lesen();
    _Angebotswert_Anzeigen();
}

// Lets the user mark enquiry positions and adds each one as a quotation position that keeps its
// enquiry number and enquiry position.
void TFAngebot::btnAngefrArtikelClick()
{
    if (AngebotNr() <= 0)
        return;
    const QString kunde = Kopf("KUNDENNR");
    if (kunde.isEmpty()) {
        messageDlg(QStringLiteral("Bitte erst einen Kunden auswählen!"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    _Positionen_Speichern();
    auto* w = qobject_cast<TFKundenAnfrPosAuswahl*>(
        Formularregister().erzeugen(QStringLiteral("TFKundenAnfrPosAuswahl"), this));
    if (!w)
        return;
    // the positions of the quotation's enquiry not offered yet, calculated
    // or not: each can be taken over
    w->Vorgabe_KundenNr = kunde.toInt();
    w->Vorgabe_Kalkuliert = 0;
    w->Vorgabe_Angeboten = 2;
    // The enquiry number held by the window comes first; only when it is not set is the enquiry
    // looked up from the quotation. If neither gives one, the preset is left alone.
    const int anfrage = FAnfrageKopfNummer > 0 ? FAnfrageKopfNummer : _dataAngebot->_Anfrage_Zum_Angebot(AngebotNr());
    if (anfrage > 0)
        w->Vorgabe_AnfrageNr = anfrage;
    // Must come after the presets and before showModal(), so that the selection is set up with the
    // values given above.
    w->_Einstellen();
    w->showModal();
    const bool abgebrochen = w->Abgebrochen;
    // The marked rows are copied out before free(), because the form must not be used after it.
    const QList<QVariantMap> zeilen = abgebrochen ? QList<QVariantMap>() : w->Markierte_Positionen();
    w->free();
    // Each row goes through its own quantity prompt. Cancelling one leaves out that row only,
    // since the return value is not looked at and the loop goes on. List and total are refreshed
    // by each insert, so none is needed here.
    for (const QVariantMap& z : zeilen)
        stammartikelEinfuegen(z.value(QStringLiteral("ARTIKELNR")).toString().trimmed(),
                              z.value(QStringLiteral("PREISART")).toString().trimmed(),
                              z.value(QStringLiteral("ANFRAGEPOS")).toInt(), z.value(QStringLiteral("ANFRAGENR")).toInt(),
                              z.value(QStringLiteral("ARTIKELBEZEICHNUNG")).toString());
}

void TFAngebot::btnPositionLoeschenClick()
{
    const int zeile = aktuelleZeile();
    if (zeile <= 0)
        return;
    if (messageDlg(QStringLiteral("Möchten Sie die Angebotsposition löschen?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    try {
        // An open edit is discarded, not saved, because the row is about to be deleted and values
        // that cannot be saved should not stand in the way.
        if (QAngebotPos->isEditing())
            QAngebotPos->cancel();
        QAngebotPos->deleteRecord();
        transaktionBehalten(ta_Positionen);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(QAngebotPos, QStringLiteral("TFAngebot.btnPositionLoeschenClick()"), e);
        // A failure after the delete would otherwise leave it pending in the transaction, so it is
        // rolled back before the list is read again and shows the row as stored.
        transaktionZuruecknehmen(ta_Positionen);
    }
    _Positionen_Lesen();
    _Angebotswert_Anzeigen();
}

void TFAngebot::btnInKalkulationClick()
{
    if (aktuelleZeile() <= 0)
        return;
    // Only positions with PREISART "A" lead to the pre-calculation article; for other rows the
    // click does nothing.
    if (QAngebotPos->fieldByName(QStringLiteral("PREISART")).asString().trimmed() != QLatin1String("A"))
        return;
    _Positionen_Speichern();
    _VkArtikel_Oeffnen(QAngebotPos->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed());
}

// --- linked order positions ---------------------------------------------------------------------

void TFAngebot::_AufPos_Zu_AngPos_Ermitteln()
{
    // Cleared before the checks, so that neither a missing row nor a failed read leaves the orders
    // of another position on show.
    grdAufPos->setRowCount(0);
    const int zeile = aktuelleZeile();
    if (zeile <= 0)
        return;
    // Two keys are in use: the links to orders go by quotation number and POS, while the mark is
    // set by the row's NUMMER held in zeile.
    const int pos = QAngebotPos->fieldByName(QStringLiteral("POS")).asInteger();
    // a list that could not be read changes no mark
    const TErgebnis<QList<QVariantMap>> gelesen = _dataAngebot->_AufPos_Zu_AngPos_Ermitteln(AngebotNr(), pos);
    if (!_Ergebnis_Zeigen(gelesen, QStringLiteral("TFAngebot._AufPos_Zu_AngPos_Ermitteln()")))
        return;
    const QList<QVariantMap>& auftraege = *gelesen;
    for (const QVariantMap& a : auftraege) {
        const int r = grdAufPos->rowCount();
        grdAufPos->insertRow(r);
        int s = 0;
        // The column order is relied on elsewhere: btn_ZuordnungEntfernenClick() reads the order
        // number from column 0 and the order position from column 1. The table takes ownership of
        // the items.
        for (const char* f : {"AUFTRAGNR", "AUFPOS", "ARTIKELNR", "ARTIKELBEZ"})
            grdAufPos->setItem(r, s++, new QTableWidgetItem(a.value(QLatin1String(f)).toString()));
    }
    if (auftraege.isEmpty()
        && QAngebotPos->fieldByName(QStringLiteral("AUFTRAGERHALTEN")).asString().trimmed() == QLatin1String("J")) {
        _Positionen_Speichern();
        _Ergebnis_Zeigen(_dataAngebot->_AngebotPos_AuftragErhalten_Satz(zeile, false),
                     QStringLiteral("T_dataAngebot._AngebotPos_AuftragErhalten_Intern()"));
        _Positionen_Lesen();
    }
}

// Links the current row to an order position picked by the user. The link is written first and the
// mark only after it succeeded, so a failed link does not leave a row marked.
void TFAngebot::btn_AuftragZuordnenClick()
{
    const int zeile = aktuelleZeile();
    if (zeile <= 0)
        return;
    auto* w = qobject_cast<TFAngebot_AuswahlAufPos*>(
        Formularregister().erzeugen(QStringLiteral("TFAngebot_AuswahlAufPos"), this));
    if (!w)
        return;
    w->KundenNr = Kopf("KUNDENNR");
    w->ArtikelNr = QAngebotPos->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed();
    w->showModal();
    // The choice is copied into locals because the form is released before the values are used.
    const bool abgebrochen = w->Abgebrochen;
    const int auftrag = w->AuftragNr;
    const int aufpos = w->AufPos;
    w->free();
    if (abgebrochen || auftrag <= 0)
        return;
    _Positionen_Speichern();
    const int pos = QAngebotPos->fieldByName(QStringLiteral("POS")).asInteger();
    if (!_Ergebnis_Zeigen(_dataAngebot->_AufPos_Zuordnen(auftrag, aufpos, AngebotNr(), pos),
                          QStringLiteral("T_dataAngebot._AufPos_Zuordnen"))) {
        messageDlg(QStringLiteral("Beim Eintragen des Angebots in den Auftrag\r\nist ein Fehler aufgetreten.\r\nDer "
                                  "Vorgang wird abgebrochen."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    _Ergebnis_Zeigen(_dataAngebot->_AngebotPos_AuftragErhalten_Satz(zeile, true),
                     QStringLiteral("T_dataAngebot._AngebotPos_AuftragErhalten_Intern()"));
    _Positionen_Lesen();
    // Runs last because it takes the mark back when it finds no linked order; the link and the
    // mark must both be written by then.
    _AufPos_Zu_AngPos_Ermitteln();
}

// Removes one linked order from the current row. The row keeps its mark as long as another order
// is linked, so the remaining links are read again before the mark is set.
void TFAngebot::btn_ZuordnungEntfernenClick()
{
    const int zeile = aktuelleZeile();
    if (zeile <= 0
        || QAngebotPos->fieldByName(QStringLiteral("AUFTRAGERHALTEN")).asString().trimmed() != QLatin1String("J"))
        return;
    // The grid may not have been filled for this row yet. If the lookup finds nothing, it also
    // takes the mark back, and the row check below then ends the click.
    if (grdAufPos->rowCount() == 0)
        _AufPos_Zu_AngPos_Ermitteln();
    // Without a selected line, currentRow() is -1 and the first line is used. In an empty grid
    // that gives 0, which is not below the row count of 0, so the method returns before item()
    // could hand back a null pointer.
    const int r = grdAufPos->currentRow() >= 0 ? grdAufPos->currentRow() : 0;
    if (r >= grdAufPos->rowCount())
        return;
    if (messageDlg(QStringLiteral("Soll diese Auftragszuordnung entfernt werden?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    const int auftrag = grdAufPos->item(r, 0)->text().toInt();
    const int aufpos = grdAufPos->item(r, 1)->text().toInt();
    _Positionen_Speichern();
    // The same call that creates a link removes it when quotation number and POS are both 0.
    if (!_Ergebnis_Zeigen(_dataAngebot->_AufPos_Zuordnen(auftrag, aufpos, 0, 0),
                          QStringLiteral("T_dataAngebot._AufPos_Zuordnen"))) {
        messageDlg(QStringLiteral("Beim Entfernen des Angebots aus dem Auftrag\r\nist ein Fehler aufgetreten.\r\nDer "
                                  "Vorgang wird abgebrochen."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    const int pos = QAngebotPos->fieldByName(QStringLiteral("POS")).asInteger();
    const TErgebnis<QList<QVariantMap>> verbleibend = _dataAngebot->_AufPos_Zu_AngPos_Ermitteln(AngebotNr(), pos);
    if (!_Ergebnis_Zeigen(verbleibend, QStringLiteral("TFAngebot._AufPos_Zu_AngPos_Ermitteln()")))
        return;
    // With two linked orders, removing one leaves one, so true is passed and the mark stays.
    // Removing the last one passes false.
    const bool uebrig = !verbleibend->isEmpty();
    _Ergebnis_Zeigen(_dataAngebot->_AngebotPos_AuftragErhalten_Satz(zeile, uebrig),
                     QStringLiteral("T_dataAngebot._AngebotPos_AuftragErhalten_Intern()"));
    _Positionen_Lesen();
    _AufPos_Zu_AngPos_Ermitteln();
}

// Lets the user pick price rows of the article and adds them as positions. Returns the number of
// rows added, 0 when nothing was chosen or the form is not available, and -1 when the insert
// failed. stammartikelEinfuegen() tests for above 0, so both 0 and -1 count as not added.
int TFAngebot::_Preise_Auswaehlen(const QString& ArtikelNr, const QString& ArtikelBez, int AnfragePos, int AnfrageNr)
{
    mv::vcl::Form* w = Formularregister().erzeugen(QStringLiteral("TFPreise_Auswahl"), this);
    if (!w)
        return 0;
    // The form is known here only by its general type, so values go in and come back as properties
    // by name. A changed property name would not be noticed by the compiler.
    w->setProperty("ArtikelNr", ArtikelNr);
    w->setProperty("KundenNr", Kopf("KUNDENNR"));
    // only "Übernehmen" ends the price choice with OK
    const bool abbruch = w->showModal() != mv::vcl::mrOk;
    QList<int> preise;
    // Read before free(), and as a list of variants that is turned into integers for the data
    // layer.
    for (const QVariant& v : w->property("Gewaehlte_Preise").toList())
        preise << v.toInt();
    w->free();
    if (abbruch || preise.isEmpty())
        return 0;
    const TErgebnis<int> zeilen = _dataAngebot->_Preise_Einfuegen(AngebotNr(), naechstePos(), ArtikelNr, ArtikelBez,
                                                                 preise, AnfragePos, AnfrageNr);
    _Ergebnis_Zeigen(zeilen, QStringLiteral("TFAngebot._Preise_Auswaehlen()"));
    _Positionen_Lesen();
    _Angebotswert_Anzeigen();
    return zeilen.wertOder(-1);
}

void TFAngebot::btn_AbsagegrundZuweisenClick()
{
    const int nr = AngebotNr();
    const QVariant grund = cb_Absagegrund->currentData();
    // With no entry selected the combo box gives an invalid variant, so a click without a reason
    // ends here.
    if (nr <= 0 || !grund.isValid())
        return;
    if (messageDlg(QStringLiteral("Soll der gewählte Absagegrund für alle Positionen gelten?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    _Positionen_Speichern();
    _Ergebnis_Zeigen(_dataAngebot->_Absagegrund_Alle_Setzen(nr, grund.toInt()),
                     QStringLiteral("T_dataAngebot._Absagegrund_Alle_Setzen"));
    _Positionen_Lesen();
    // The selection is cleared so that a further click does nothing until a reason is picked
    // again.
    cb_Absagegrund->setCurrentIndex(-1);
}

// --- additional-cost articles, description column, pre-calculation article of a row ---------------------

void TFAngebot::btnZusatzartikelClick()
{
    if (AngebotNr() <= 0)
        return;
    const QString kunde = Kopf("KUNDENNR");
    if (kunde.isEmpty()) {
        messageDlg(QStringLiteral("Bitte wählen Sie zuerst einen Kunden aus."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QString klasse = QStringLiteral("TFZusatzkosten");
    // Checked before anything is saved or opened: the area may not be registered in this
    // installation, and the user then gets a message instead.
    if (!Formularregister().vorhanden(klasse) || !_dataGlobal) {
        _Bereich_Nicht_Verfuegbar(klasse);
        return;
    }
    _Positionen_Speichern();
    // the POS after the current row's
    const int pos = (QAngebotPos->active() && !QAngebotPos->isEmpty()
                         ? QAngebotPos->fieldByName(QStringLiteral("POS")).asInteger()
                         : 0)
                    + 1;
    // the list hands back the article taken over (none when cancelled or empty)
    const QString gewaehlt =
        Schnittstelle<IZusatzartikelauswahl>().Zusatzartikel_Waehlen(
            this, btnZusatzartikel->mapToGlobal(QPoint(0, 0)).x(), kunde,
            TabAngebot->fieldByName(QStringLiteral("ERSTELLUNGSDATUM")).asDate());
    if (gewaehlt.isEmpty())
        return;
    QVariantMap artikel{{QStringLiteral("ARTIKELNR"), gewaehlt}};
    if (!artikelPruefen(artikel, kunde))
        return;
    // Read after the check, so it belongs to the substitute if the user accepted one. It is
    // appended to the article name below as a second line.
    const QString beschreibung = artikel.value(QStringLiteral("ARTBESCHR")).toString();
    stammartikelEinfuegen(artikel.value(QStringLiteral("ARTIKELNR")).toString(),
                          T_dataAngebot::_Positionsart(artikel.value(QStringLiteral("TYP")).toString()), 0, 0,
                          artikel.value(QStringLiteral("ARTIKELBEZ")).toString() + QLatin1Char('\r') + beschreibung,
                          pos);
    grdAngebotPos->setFocus();
}

// Switches the grid between the German and the foreign-language description. The German column
// alone decides, and both are then set to opposite states, so exactly one is visible afterwards
// even if both were shown before. If either column is missing, nothing changes.
void TFAngebot::_Bezeichnung_Tauschen()
{
    mv::comp::TwowDBGridColumn* de = grdAngebotPos->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ"));
    mv::comp::TwowDBGridColumn* fremd =
        grdAngebotPos->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"));
    if (!de || !fremd)
        return;
    const bool deutsch = de->Visible();
    de->SetVisible(!deutsch);
    fremd->SetVisible(deutsch);
}

// Puts a pre-calculation article into the current row instead of adding a new one. The list may
// return several numbers, but only the first is used, since there is one row to fill.
void TFAngebot::_VkArtikel_Zuweisen()
{
    if (aktuelleZeile() <= 0)
        return;
    QStringList gewaehlt;
    const int ergebnis = _VkArtikelliste_Auswahl(this, Kopf("KUNDENNR"), &gewaehlt);
    const QString nr = gewaehlt.isEmpty() ? QString() : gewaehlt.first().trimmed();
    if (ergebnis != 1 || nr.isEmpty())
        return;
    const QString bisher = QAngebotPos->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed();
    // A row without an article number has nothing to replace, so it is filled without asking.
    if (!bisher.isEmpty()
        && messageDlg(QStringLiteral("Möchten Sie die aktuelle Angebotsposition durch den ausgewählten Artikel ersetzen?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               == mv::vcl::mrNo)
        return;
    // The row may already be in edit state from typing in the grid. That edit is continued, and
    // its values are saved together with the new article number.
    if (!QAngebotPos->isEditing())
        QAngebotPos->edit();
    QAngebotPos->fieldByName(QStringLiteral("ARTIKELNR")).setAsString(nr);
    _Positionen_Speichern();
}
