#pragma once
// Fixture of the goods-receipt tests: the purchasing fixture with the
// stock, article and material services and the booking service; article
// A-1 is a stock part in unit 1 ("Stk") with the order unit 2 ("Pak") of
// factor 2.5 and 0.5 kg per piece, location 1 exists, purchase order 100
// holds position 1 (row 1001) of 4 Pak of A-1.
#include <memory>

#include "articles/daten/dataartikel.h"
#include "core/forms/ergebnisanzeige.h"
#include "articles/daten/datamaterial.h"
#include "purchasing/daten/tests/einkauftest.h"
#include "platform/vcl/messages.h"
#include "purchasing/wareneingang/wareneingangsbuchung.h"
#include "stock/daten/datalager.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

// stock's side of the interface the bookings reach it through
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);

namespace mv::testing {

class WareneingangTest : public EinkaufTest {
protected:
    void SetUp() override
    {
        EinkaufTest::SetUp();
        Schnittstellen_Lager_Registrieren(Formularregister());
        m_dg->LAGERBESTANDMINUSERLAUBT = false;
        m_dg->LAGERBESTANDMINUSMELDUNG = false;
        m_artikel = std::make_unique<T_dataArtikel>();
        m_material = std::make_unique<T_dataMaterial>();
        m_lager = std::make_unique<T_dataLager>();
        m_we = std::make_unique<T_dataWareneingang>();
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'Pak')"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (1, 'Halle 1')"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (2, 'Halle 2')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, MEHNR, BESTELL_ME, FAKTOR_BESTME, "
                            "GEWICHT) values ('A-1', 'Welle', 'J', 1, 2, 2.5, 0.5)"));
        kopf(100);
        position(1001, 100, 1, QStringLiteral("A-1"), 4);
        exec(QStringLiteral("update BESTPOS set MEHNR = 2, LIEFNR = 10001, TEILEBEZ = 'Welle 20 mm' where NUMMER = 1001"));
    }
    void TearDown() override
    {
        m_we.reset();
        m_lager.reset();
        m_material.reset();
        m_artikel.reset();
        Schnittstellen().Dienste_Freigeben();
        EinkaufTest::TearDown();
    }

    // books as the form does: the service's answer shown in the program's
    // boxes, its question asked; the new number, 0 when refused, declined
    // or stopped, -1 when it failed
    int buchen(TWareneingangEingabe e)
    {
        const QString routine = QStringLiteral("TFWareneingangbuchung._Wareneingang_Buchen();");
        TErgebnis<TWareneingangGebucht> r = m_we->_Wareneingang_Buchen(e);
        while (r.art() == TErgebnisBasis::Rueckfrage && !e.NegativBestaetigt) {
            if (!_Rueckfrage_Bestaetigt(r, routine)) {
                r = TErgebnis<>::Abgebrochen();
                break;
            }
            e.Bestaetigen();
            r = m_we->_Wareneingang_Buchen(e);
        }
        if (!_Ergebnis_Zeigen(r, routine))
            return r.art() == TErgebnisBasis::Fehler ? -1 : 0;
        if (!r->Hinweis.isEmpty())
            mv::vcl::messageDlg(r->Hinweis, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return r->Nummer;
    }
    // an entry for the position row with the quantity, to location 1
    static TWareneingangEingabe eingabe(const QString& menge, const QString& lagermenge, int satz = 1001)
    {
        TWareneingangEingabe e;
        e.BestPosNummer = satz;
        e.Liefermenge = menge;
        e.Lagermenge = lagermenge;
        e.LieferscheinNr = QStringLiteral("LS-7");
        e.Datum = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        e.Bemerkung = QStringLiteral("Kiste 1");
        e.LagerortNr = 1;
        return e;
    }
    // a delivery note position to the supplier for purchase position 100/1
    void scheinPosition(int schein, int pos, double gesendet, double zurueck,
                        const QString& art = QStringLiteral("Beistellteile"))
    {
        exec(QStringLiteral("update or insert into LIEFKOPFLIEFERANT (LIEFSCHNR, LIEFERANT, LIEFERSCHEINART) values (%1, "
                            "10001, '%2') matching (LIEFSCHNR)")
                 .arg(schein)
                 .arg(art));
        exec(QStringLiteral("insert into LIEFPOSLIEFERANT (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, ARTIKELNR, LMENGE, "
                            "BESTNR, BESTPOS, ERLEDIGT) values (%1, %2, %3, 'A-1', %4, 100, 1, 'N')")
                 .arg(schein * 100 + pos)
                 .arg(schein)
                 .arg(pos)
                 .arg(gesendet));
        if (zurueck != 0)
            exec(QStringLiteral("insert into LIEFPOS_LIEF_ZURUECK (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, MENGE) values "
                                "(gen_id(GEN_LIEFPOS_LIEF_ZURUECK, 1), %1, %2, %3)")
                     .arg(schein)
                     .arg(pos)
                     .arg(zurueck));
    }
    int zeilen(const QString& tabelle) { return anzahl(QStringLiteral("select count(*) from ") + tabelle); }

    std::unique_ptr<T_dataArtikel> m_artikel;
    std::unique_ptr<T_dataMaterial> m_material;
    std::unique_ptr<T_dataLager> m_lager;
    std::unique_ptr<T_dataWareneingang> m_we;
};

} // namespace mv::testing
