// The positions of the purchase document form: articles and materials
// added from their lists, the quantity, price and date typed into the grid
// with the part's price and the values following, the position text in the
// text editor, the status rule, the purchase limit and the deletion.
#include "purchasing/bestellung/fbestell.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>

#include "admin/lookup/datalookup.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "purchasing/daten/databestell.h"

namespace {

double zahl(const mv::db::DataSet& ds, const char* feld)
{
    return ds.fieldByName(QLatin1String(feld)).asDouble();
}

// Uses the German format whatever the system locale is, so 1234.5 reads "1.234,50" in the price
// question.
QString betrag(double wert)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', 2);
}

} // namespace

// --- adding from the lists ---------------------------------------------------------------------

void TFBestell::btn_ArtikelHinzufuegenClick()
{
    // Without a document number there is nothing a position could belong to.
    if (BestNr() <= 0)
        return;
    // Posts the row being typed first, because adding a position moves the cursor and reloading
    // would drop the unsaved input.
    _Positionen_Speichern();
    // Either answer ends the method here: Yes hands over to the blanket order button, No drops the
    // request.
    if (m_code == 3) {
        // a call-off draws on blanket orders only
        if (mv::vcl::messageDlg(QStringLiteral("Zu einer Abrufbestellung können nur Artikel einer Rahmenbestellung "
                                               "hinzugefügt werden.\rMöchten Sie mit den Schalter \"")
                                    + btn_Rahmenbestellung->text() + QStringLiteral(" \"fortsetzen?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
            == mv::vcl::mrYes)
            btn_Rahmenbestellung->click();
        return;
    }
    QString nr, name, art, meh;
    if (!_Artikelliste_Auswahl_Daten(nr, name, art, meh) || nr.trimmed().isEmpty())
        return;
    art = art.trimmed().toUpper();
    // Only T and P survive as kinds of their own. Everything else, an empty kind included, is
    // added as A, so "t " becomes "T" and "X" becomes "A".
    const QString kz = art == QLatin1String("T") || art == QLatin1String("P") ? art : QStringLiteral("A");
    // The result is the new position's NUMMER, the key it is located by below. At 0 or less
    // nothing more happens.
    const int satz = _Position_Anlegen(kz, nr, 0);
    if (satz > 0) {
        artikelHinweise(nr);
        // The surcharge call below passes 0 as BestPos and so works on the current row. The new
        // position must therefore be current before it.
        brBestpos->Locate(QStringLiteral("NUMMER"), QString::number(satz));
        _Zusatzpreise_Einfuegen(nr, 0);
        // Adding surcharges may have reloaded the positions, so the cursor is set on the new
        // position once more before the grid takes the focus.
        brBestpos->Locate(QStringLiteral("NUMMER"), QString::number(satz));
        brBestpos->setFocus();
    }
}

// Adds the surcharge positions of an article to the position BestPos, or to the current one when
// BestPos is 0 or less. Returns 0 when there was nothing to do, -1 when the data module reported a
// failure, and otherwise its result.
int TFBestell::_Zusatzpreise_Einfuegen(const QString& ArtikelNr, int BestPos)
{
    if (BestNr() <= 0 || !_dataBestell || ArtikelNr.trimmed().isEmpty())
        return 0;
    _Positionen_Speichern();
    if (BestPos <= 0) {
        if (!QBestpos->active() || QBestpos->isEmpty())
            return 0;
        // BESTPOS is the position's number within the document, while NUMMER identifies the
        // record. The data module wants the first, locating a row after a reload the second.
        BestPos = QBestpos->fieldByName(QStringLiteral("BESTPOS")).asInteger();
    }
    const int satz = aktuelleSatznummer();
    const TErgebnis<int> r = _dataBestell->_Zusatzpreise_Einfuegen(
        BestNr(), BestPos, qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger(), ArtikelNr, 1);
    _Ergebnis_Zeigen(r, QStringLiteral("_dataGlobal"));
    const int n = r.wertOder(-1);
    // The failure value -1 reloads as well, so the grid shows what is really stored. Only 0 leaves
    // the rows and the cursor alone.
    if (n != 0) {
        _Positionen_Laden();
        if (satz > 0)
            QBestpos->locate(QStringLiteral("NUMMER"), satz);
    }
    return n;
}

// Takes the same route as for articles, with kind M and the material number as text, but without
// article hints and surcharges.
void TFBestell::btn_MaterialHinzufuegenClick()
{
    if (BestNr() <= 0)
        return;
    _Positionen_Speichern();
    if (m_code == 3) {
        if (mv::vcl::messageDlg(QStringLiteral("Zu einer Abrufbestellung kann nur Material einer Rahmenbestellung "
                                               "hinzugefügt werden.\rMöchten Sie mit den Schalter \"")
                                    + btn_Rahmenbestellung->text() + QStringLiteral("\" fortsetzen?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
            == mv::vcl::mrYes)
            btn_Rahmenbestellung->click();
        return;
    }
    int material = 0;
    if (!_Materialliste_Auswahl(material) || material <= 0)
        return;
    const int satz = _Position_Anlegen(QStringLiteral("M"), QString::number(material), 0);
    if (satz > 0) {
        brBestpos->Locate(QStringLiteral("NUMMER"), QString::number(satz));
        brBestpos->setFocus();
    }
}

// --- editing in the grid -----------------------------------------------------------------------

void TFBestell::positionFelderBinden()
{
    // Hooks a rule to a column's change event. A column the query does not deliver is skipped,
    // because findField gives null for it. The rule is copied into the handler and so outlives
    // this method.
    const auto regel = [this](const char* feld, std::function<void()> tun) {
        if (mv::db::Field* f = QBestpos->findField(QLatin1String(feld)))
            f->onChange = [tun](mv::db::Field&) { tun(); };
    };
    // Only a new quantity looks up the price again. The other columns recalculate with what is in
    // the row, otherwise a price typed by hand would at once be replaced by the one found.
    regel("BMENGE", [this] { positionRechnen(true); });
    for (const char* feld : {"EKPREIS", "PREISEINH", "PROZENT", "PREISMENGENEINHEIT", "MEHNR"})
        regel(feld, [this] { positionRechnen(false); });
    regel("TYP", [this] { positionStatusGeaendert(); });
    regel("AUFPOS", [this] { auftragsPositionGetippt(); });
    regel("KENNZEICHEN", [this] { positionKennzeichenGetippt(); });
    regel("TEILENR", [this] { positionTeilGetippt(); });
    regel("KONTO", [this] { positionKontoGetippt(); });
    regel("AB_ERWARTET", [this] { abErwartetRechnen(); });
    // Changed grace days move an expected date that is already there, but do not create one.
    regel("KARENZTAGE_AB_ERWARTET_TERMIN", [this] {
        if (!QBestpos->fieldByName(QStringLiteral("AB_ERWARTET_AM")).isNull())
            abErwartetRechnen();
    });
    for (const char* feld : {"BMENGE", "LMENGE"})
        if (mv::db::Field* f = QBestpos->findField(QLatin1String(feld)))
            f->setDisplayFormat(QStringLiteral("0.00"));
    for (const char* feld : {"EKPREIS", "GESAMT", "SUMME"})
        if (mv::db::Field* f = QBestpos->findField(QLatin1String(feld)))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
}

// Brings price and values of the current position in line with its quantity. With PreisSuchen the
// purchase price is looked up first and may be written to the row; after that, GESAMT and SUMME
// are worked out from whichever price then holds.
void TFBestell::positionRechnen(bool PreisSuchen)
{
    // Writing EKPREIS, PROZENT or PREISEINH below fires their change rules, which lead back here.
    // m_rechnen ends that inner call, and the rollback clears it on every return.
    // abErwartetRechnen and positionTeilGetippt use the same flag.
    if (m_rechnen || !_dataBestell || !QBestpos->active() || QBestpos->isEmpty())
        return;
    const QScopedValueRollback<bool> einmal(m_rechnen, true);
    const auto feld = [this](const char* n) -> mv::db::Field& { return QBestpos->fieldByName(QLatin1String(n)); };
    TBestellposition p;
    p.KENNZEICHEN = feld("KENNZEICHEN").asString();
    p.TEILENR = feld("TEILENR").asString();
    p.LIEFNR = qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger();
    p.BMENGE = feld("BMENGE").asDouble();
    p.EKPREIS = feld("EKPREIS").asDouble();
    p.PROZENT = feld("PROZENT").asDouble();
    // Null and 0 are kept apart: an empty price unit counts as 1, and empty units of measure go
    // out as -1, while a typed 0 is passed on as 0.
    p.PREISEINH = feld("PREISEINH").isNull() ? 1.0 : feld("PREISEINH").asDouble();
    p.MEHNR = feld("MEHNR").isNull() ? -1 : feld("MEHNR").asInteger();
    p.PREISMENGENEINHEIT = feld("PREISMENGENEINHEIT").isNull() ? -1 : feld("PREISMENGENEINHEIT").asInteger();
    p.MKABRUF = feld("MKABRUF").asString().trimmed() == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N");
    if (PreisSuchen) {
        const TErgebnis<TEinkaufspreis> gesucht = _dataBestell->_Preis_Suchen(p, Belegart());
        // A failed search ends the calculation with the row untouched. A search that merely finds
        // no price goes on with the price in the row.
        if (!_Ergebnis_Zeigen(gesucht, QStringLiteral("TFBestell.positionRechnen()")))
            return;
        const TEinkaufspreis& e = *gesucht;
        if (e.Gefunden) {
            bool setzen = true;
            // Prices are compared at four decimals: 1.23456 and 1.2346 both round to 12346 and
            // raise no question. With quantity 0, or with equal prices, the result is taken over
            // without asking, which still refreshes discount and price unit.
            if (p.BMENGE != 0 && qRound64(p.EKPREIS * 10000) != qRound64(e.Preis * 10000)) {
                // a quantity moving the position into another price scale
                const QString regel =
                    T_dataBestell::_Parameter_Text(QStringLiteral("Bestellung_Preisaenderung_Meldung"), QStringLiteral("M"))
                        .trimmed()
                        .toUpper();
                // M asks the user, J accepts the new price silently, and any other setting keeps
                // the old one.
                if (regel == QLatin1String("M"))
                    setzen = mv::vcl::messageDlg(QStringLiteral("Die Änderung der Bestellmenge hat eine Preianpassung zur "
                                                                "Folge.\r\n  Bisheriger Einzelpreis: ")
                                                     + betrag(p.EKPREIS) + QStringLiteral(".\r\n  Neuer Einzelpreis       : ")
                                                     + betrag(e.Preis)
                                                     + QStringLiteral(".\r\n\r\nMöchten Sie diese Preisanpassung zulassen?"),
                                                 mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                             == mv::vcl::mrYes;
                else
                    setzen = regel == QLatin1String("J");
            }
            // Price, discount and price unit belong together and change together. After a refusal
            // p still holds the old three, so the values below are calculated from them.
            if (setzen) {
                p.EKPREIS = e.Preis;
                p.PROZENT = e.Prozent;
                p.PREISEINH = e.PreisEinh;
                feld("EKPREIS").setAsDouble(p.EKPREIS);
                feld("PROZENT").setAsDouble(p.PROZENT);
                feld("PREISEINH").setAsDouble(p.PREISEINH);
            }
        }
        // The text found is taken over even when no price was found or the new price was refused.
        if (!e.Text.isEmpty())
            feld("TEILEBEZ").setAsString(e.Text);
    }
    // The calculation leaves its results in p, from where GESAMT and SUMME go into the row. The
    // delivered quantity is handed over separately because p was not given it.
    if (!_Ergebnis_Zeigen(_dataBestell->_Positionswert_Berechnen(p, feld("LMENGE").asDouble()),
                          QStringLiteral("_dataGlobal")))
        return;
    // At quantity 0 the two value columns keep what they hold.
    if (p.BMENGE != 0) {
        feld("GESAMT").setAsDouble(p.GESAMT);
        feld("SUMME").setAsDouble(p.SUMME);
    }
}

// Lets the kind change between material and the other kinds only if the part number exists in the
// master data of the new side. A refusal puts the old kind back, and m_kennzeichen keeps that
// write from starting the rule again.
void TFBestell::positionKennzeichenGetippt()
{
    if (m_kennzeichen || !QBestpos->isEditing())
        return;
    const QScopedValueRollback<bool> einmal(m_kennzeichen, true);
    mv::db::Field& feld = QBestpos->fieldByName(QStringLiteral("KENNZEICHEN"));
    const QString alt = feld.oldValue().toString().trimmed().toUpper();
    const QString neu = feld.asString().trimmed().toUpper();
    // A difference in case or blanks only, such as "a " typed over "A", is no change, so the old
    // value goes back as it was.
    if (alt == neu) {
        feld.setValue(feld.oldValue());
        return;
    }
    const QString teil = QBestpos->fieldByName(QStringLiteral("TEILENR")).asString().trimmed();
    bool erlaubt = true;
    // Changing to M looks for the number among the materials, changing away from M among the
    // articles. Changes among the other kinds, such as A to T, and rows without a part number pass
    // unchecked. If the data module needed is not there, the change is refused.
    if (!teil.isEmpty() && neu == QLatin1String("M"))
        erlaubt = _dataMaterial && _Ergebnis_Zeigen(_dataMaterial->_Material_Pruefen_Text(teil));
    else if (!teil.isEmpty() && alt == QLatin1String("M"))
        erlaubt = _dataArtikel && _Ergebnis_Zeigen(_dataArtikel->_Artikel_Pruefen(teil));
    if (!erlaubt) {
        feld.setValue(feld.oldValue());
        return;
    }
    // Stored trimmed and in capitals, so " m" ends up as "M" and later comparisons with the plain
    // letter match.
    feld.setAsString(neu);
}

// Fetches the data of the part whose number was typed and spreads it over the row: text, units,
// price, account and tax rate. The price comes from this lookup, so the calculation at the end
// does not search for one.
void TFBestell::positionTeilGetippt()
{
    if (m_teil || !_dataBestell || !QBestpos->isEditing())
        return;
    const QScopedValueRollback<bool> einmal(m_teil, true);
    const auto feld = [this](const char* n) -> mv::db::Field& { return QBestpos->fieldByName(QLatin1String(n)); };
    TBestellposition p;
    p.KENNZEICHEN = feld("KENNZEICHEN").asString().trimmed().toUpper();
    // An empty kind is looked up as an article; the row's own KENNZEICHEN is not filled in by
    // this.
    if (p.KENNZEICHEN.isEmpty())
        p.KENNZEICHEN = QStringLiteral("A");
    p.TEILENR = feld("TEILENR").asString().trimmed();
    if (p.TEILENR.isEmpty())
        return;
    p.LIEFNR = qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger();
    p.BMENGE = feld("BMENGE").asDouble();
    p.EKPREIS = feld("EKPREIS").asDouble();
    p.PROZENT = feld("PROZENT").asDouble();
    p.PREISEINH = feld("PREISEINH").isNull() ? 1.0 : feld("PREISEINH").asDouble();
    p.MKABRUF = feld("MKABRUF").asString().trimmed() == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N");
    // Three outcomes are possible: a failure, which is shown and ends the method, false for a part
    // number not found, and true with p filled in.
    const TErgebnis<bool> teil = _dataBestell->_Teiledaten_Uebernehmen(p, Belegart());
    if (!_Ergebnis_Zeigen(teil, QStringLiteral("_dataGlobal")))
        return;
    if (!*teil) {
        mv::vcl::messageDlg(p.KENNZEICHEN == QLatin1String("M")
                                ? QStringLiteral("Die Teilenummer konnte im Materialstamm nicht gefunden werden.")
                                : QStringLiteral("Die Teilenummer konnte im Artikelstamm nicht gefunden werden."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    {
        // the values follow once, below
        const QScopedValueRollback<bool> still(m_rechnen, true);
        // The number is written back as p now holds it; m_teil stops this write from starting the
        // lookup again.
        feld("TEILENR").setAsString(p.TEILENR);
        feld("TEILEBEZ").setAsString(p.TEILEBEZ);
        // The two units differ when the part has none: MEHNR keeps the row's value, whereas
        // PREISMENGENEINHEIT is cleared, which positionRechnen then passes on as -1.
        if (p.MEHNR > 0)
            feld("MEHNR").setAsInteger(p.MEHNR);
        feld("FAKTOR_BESTME").setAsDouble(p.FAKTOR_BESTME);
        if (p.PREISMENGENEINHEIT > 0)
            feld("PREISMENGENEINHEIT").setAsInteger(p.PREISMENGENEINHEIT);
        else
            feld("PREISMENGENEINHEIT").clear();
        // Only materials take over the WPZ status, and only the other kinds the change index.
        if (p.KENNZEICHEN != QLatin1String("M"))
            feld("AENDERUNGSINDEX").setAsString(p.AENDERUNGSINDEX);
        else
            feld("WPZ_STATUS").setAsInteger(p.WPZ_STATUS);
        feld("EKPREIS").setAsDouble(p.EKPREIS);
        feld("PROZENT").setAsDouble(p.PROZENT);
        feld("PREISEINH").setAsDouble(p.PREISEINH);
        // the part's own account is not asked about
        const QScopedValueRollback<bool> konto(m_konto, true);
        // A part without an account leaves the one already in the row.
        if (p.KONTO > 0)
            feld("KONTO").setAsInteger(p.KONTO);
        feld("MWSTPROZ").setAsDouble(p.MWSTPROZ);
    }
    // Must stay outside the block above: while m_rechnen is still set, this call would return at
    // once and GESAMT and SUMME would keep the values of the previous part.
    positionRechnen(false);
}

// Checks a typed account against the list of purchase accounts. Answering No puts the old account
// back, and m_konto keeps that write from asking a second time.
void TFBestell::positionKontoGetippt()
{
    if (m_konto || !_dataLookUp || !QBestpos->isEditing())
        return;
    const QScopedValueRollback<bool> einmal(m_konto, true);
    mv::db::Field& feld = QBestpos->fieldByName(QStringLiteral("KONTO"));
    QString liste;
    _dataLookUp->_Get_EKFibuKonten_Liste(liste, true, true, -1);
    // The list call returns no result of its own here, so its load errors are collected and shown
    // separately.
    _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
    // an account not in the list is kept only on Yes to the warning
    const TErgebnis<> konto = _dataLookUp->_Check_EKKonto(liste, feld.asString());
    if (!konto.ok()
        && mv::vcl::messageDlg(konto.Meldung(), mv::vcl::MsgType::Warning, mv::vcl::mbYes | mv::vcl::mbNo) != mv::vcl::mrYes)
        feld.setValue(feld.oldValue());
}

void TFBestell::positionStatusGeaendert()
{
    const QString neu = QBestpos->fieldByName(QStringLiteral("TYP")).asString().trimmed();
    // The change event only offers the new status, so m_status remembers the one seen last. It is
    // updated before any return, otherwise the next change would be compared with an outdated
    // status.
    const QString alt = m_status;
    m_status = neu;
    if (neu == QLatin1String("Storno")) {
        // a cancelled position is worth nothing
        QBestpos->fieldByName(QStringLiteral("EKPREIS")).setAsDouble(0);
        return;
    }
    // The former price is not kept anywhere here, so reopening a cancelled position can only
    // remind the user to check it.
    if (alt == QLatin1String("Storno"))
        mv::vcl::messageDlg(QStringLiteral("Bitte prüfen Sie die Position, da beim Stornieren der Preis wertneutral "
                                           "gesetzt wurde."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// Last gate before a position is stored. A limit check that fails has already shown its message,
// so the post is ended with Abort, which _Positionen_Speichern swallows without a second message.
void TFBestell::positionVorPost(mv::db::DataSet& Position)
{
    if (!_dataBestell)
        return;
    // the purchase limit counts the position's new value instead of its stored one
    if (!_Ergebnis_Zeigen(_dataBestell->_EK_Limit_Pruefen(zahl(Position, "GESAMT"),
                                                          Position.fieldByName(QStringLiteral("NUMMER")).asInteger()),
                          QStringLiteral("TFBestell._Positionswert_Berechnen"))) {
        // Cancelling first takes the row out of editing. Left in that state, it would make
        // Positionen_Lesen skip its reloads.
        Position.cancel();
        throw mv::db::Abort();
    }
}

// Posts the row being edited, reloads the positions and returns to the same row. With nothing in
// editing it does nothing at all, which is why the actions of this form can call it first without
// a check of their own.
void TFBestell::_Positionen_Speichern()
{
    if (!QBestpos->active() || !QBestpos->isEditing())
        return;
    const int satz = aktuelleSatznummer();
    try {
        TransaktionsWaechter ta(ta_Positionen, TransaktionsBeginn::Fortsetzen);
        QBestpos->post();
        // Reported only after the post went through, so a refused position announces no change.
        ta.melden(aenderung::Bestellung{BestNr()});
        ta.festschreibenBehalten();
    } catch (const mv::db::Abort&) {
        // refused by a rule that told the user
    }
    // Also runs after a refusal, so the grid goes back to the stored values. Errors other than
    // Abort leave the method before this point.
    _Positionen_Laden();
    if (satz > 0)
        brBestpos->Locate(QStringLiteral("NUMMER"), QString::number(satz));
}

bool TFBestell::closeQuery()
{
    // The row still being typed is stored before the base class decides about closing.
    _Positionen_Speichern();
    return TFBelegfenster::closeQuery();
}

void TFBestell::Positionen_Lesen()
{
    // a position the user is typing stays until it is posted
    if (QBestpos->active() && QBestpos->isEditing())
        return;
    _Positionen_Laden();
}

// Edits the TEILEBEZ of the current position in the text editor. Returns true only for OK, but a
// row still in editing is posted after either answer.
bool TFBestell::_Positionstext_Bearbeiten()
{
    const int satz = aktuelleSatznummer();
    if (satz <= 0)
        return false;
    const QString titel = lbl_Belegart->text() + QStringLiteral(" Position ")
                          + QBestpos->fieldByName(QStringLiteral("BESTPOS")).asString().trimmed()
                          + QStringLiteral(": Teilebezeichnung bearbeiten");
    QString text;
    const bool ok = _Text_Bearbeiten(this, titel, titel, titel, nullptr, 1, QBestpos, QStringLiteral("TEILEBEZ"), text)
                    == mv::vcl::mrOk;
    _Positionen_Speichern();
    brBestpos->setFocus();
    return ok;
}

// Sets one date for a range of positions. The data module writes it to the database past the grid,
// so pending input is posted before and the positions are reloaded after.
bool TFBestell::_Termin_Bereich_Aendern()
{
    const int nr = BestNr();
    if (nr <= 0 || !_dataBestell || !QBestpos->active() || QBestpos->isEmpty())
        return false;
    _Positionen_Speichern();
    const int satz = aktuelleSatznummer();
    int erste = 0, letzte = 0;
    for (QBestpos->first(); !QBestpos->eof(); QBestpos->next()) {
        const int p = QBestpos->fieldByName(QStringLiteral("BESTPOS")).asInteger();
        // Here 0 stands for "none seen yet". Positions 30, 10, 20 give erste 30, 10, 10 and letzte
        // 30, 30, 30, so the range starts out as 10 to 30 whatever the sort order.
        erste = erste == 0 ? p : std::min(erste, p);
        letzte = std::max(letzte, p);
    }
    // The loop ends behind the last row. Going back matters because the date offered is the TERMIN
    // of the position the user was on.
    QBestpos->locate(QStringLiteral("NUMMER"), satz);
    QDateTime termin = QBestpos->fieldByName(QStringLiteral("TERMIN")).asDateTime();
    if (!_Termin_Aendern(erste, letzte, termin))
        return false;
    {
        mv::vcl::WaitCursor sanduhr;
        if (!_Ergebnis_Zeigen(_dataBestell->_Termin_Bereich_Setzen(nr, erste, letzte, termin),
                              QStringLiteral("TFBestell.brBestposTitleClick()")))
            return false;
    }
    _Positionen_Laden();
    QBestpos->locate(QStringLiteral("NUMMER"), satz);
    return true;
}

// --- deletion ----------------------------------------------------------------------------------

void TFBestell::btn_PositionLoeschenClick()
{
    const int satz = aktuelleSatznummer();
    if (satz <= 0 || !_dataBestell)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll die gewählte Bestellposition gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Posted only after the Yes, so a No leaves the typed input in editing.
    _Positionen_Speichern();
    // An empty text means nothing stands in the way; otherwise it is the reason shown to the user.
    const QString hindernis = _dataBestell->_BestPos_Loeschen_Hindernis(satz);
    if (!hindernis.isEmpty()) {
        mv::vcl::messageDlg(hindernis + QStringLiteral("\r\nDie Position kann nicht gelöscht werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    QBestpos->locate(QStringLiteral("NUMMER"), satz);
    // Number and kind are read before the deletion, because the requisition update needs them when
    // the row is gone.
    const int pos = QBestpos->fieldByName(QStringLiteral("BESTPOS")).asInteger();
    const QString kz = QBestpos->fieldByName(QStringLiteral("KENNZEICHEN")).asString().trimmed().toUpper();
    // Only A and M positions are checked for requisitions here and have them updated after the
    // deletion; T and P skip both steps.
    const bool teil = kz == QLatin1String("A") || kz == QLatin1String("M");
    if (teil && _dataBestell->_BestPos_Get_Anzahl_Anforderungen(BestNr(), pos) > 0
        && mv::vcl::messageDlg(QStringLiteral("Achtung! Zu dieser Bestellung existiert eine Anforderung in der "
                                              "Bedarfsliste.\r\nBitte gegebenenfalls neue Bestellung aus der Bedarfsliste "
                                              "heraus erzeugen\r\n(wird auf -1 gesetzt)."),
                               mv::vcl::MsgType::Warning, mv::vcl::mbOKCancel)
               != mv::vcl::mrOk)
        return;
    if (!_dataBestell->_BestPos_Loeschen(satz)) {
        mv::vcl::messageDlg(QStringLiteral("Fehler beim Löschen der Bestellposition !"), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        // Reloading after a failure too makes the grid show what is actually stored.
        _Positionen_Laden();
        return;
    }
    // the requisitions that pointed at the part position are open again
    if (teil)
        _Ergebnis_Zeigen(_dataBestell->_Update_Anforderung(BestNr(), pos),
                         QStringLiteral("T_dataBestell._Update_Anforderung()"));
    _Positionen_Laden();
}
