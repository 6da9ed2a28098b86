/*
 * Reads the suppliers into memory and puts them into combo boxes. A TLieferantenliste loads itself
 * on construction and keeps the outcome in Geladen instead of throwing database errors. Each box
 * entry carries its TLieferant as item data, from which CreateFromComboBox gets it back.
 */
#include "core/objects/lieferanten.h"

#include <QComboBox>

#include "core/objects/firebirdsql.h"
#include "core/objects/objekte.h"
#include "platform/db/error.h"

TLieferant TLieferant::CreateFromComboBox(const QComboBox* box)
{
    if (!box || box->currentIndex() < 0)
        return TLieferant();
    const QVariant data = box->itemData(box->currentIndex());
    // An entry without a supplier as its data yields the empty supplier.
    return data.canConvert<TLieferant>() ? data.value<TLieferant>() : TLieferant();
}

TLieferantenliste::TLieferantenliste()
{
    laden(ObjekteDM().Datenbank, ObjekteDM().Administrator_Passwort);
}

TLieferantenliste::TLieferantenliste(const QString& datenbank, const QString& passwort)
{
    laden(datenbank, passwort);
}

void TLieferantenliste::laden(const QString& datenbank, const QString& passwort)
{
    try {
        TFireBirdSQL sql(datenbank, passwort);
        sql.setSql(QStringLiteral("Select\r  LIEFNR, SUCHNAME\rFrom LIEFERST\rWhere LIEFNR > 0\r"
                                  "Order By AKTIV, Upper(SUCHNAME)"));
        sql.Ausfuehren();
        while (!sql.eof()) {
            m_eintraege.emplace_back(sql.fieldByName(QStringLiteral("LIEFNR")).asInteger(),
                                     sql.fieldByName(QStringLiteral("SUCHNAME")).asString());
            sql.next();
        }
        _FireBirdSQL_Beenden(&sql, true);
    } catch (const mv::db::Error& e) {
        // Rows read before the error are dropped, so a failed load never leaves a partial list.
        m_eintraege.clear();
        m_geladen = TErgebnis<>::Fehler(QStringLiteral("Problem beim Laden aller Lieferanten. ()"), e.message());
    }
}

TErgebnis<> _Lieferanten_In_ComboBox(const TLieferantenliste* liste, QComboBox* box, bool leerEintrag)
{
    // Owns a list loaded here until the function returns; the box entries hold copies of the
    // suppliers.
    std::unique_ptr<TLieferantenliste> geladen;
    if (!liste) {
        geladen = std::make_unique<TLieferantenliste>();
        liste = geladen.get();
    }
    for (const TLieferant& l : liste->Eintraege())
        box->addItem(l.Name, QVariant::fromValue(l));
    // Inserted at index 0 of the box, so it also precedes entries the box had before.
    if (leerEintrag)
        box->insertItem(0, QString(), QVariant::fromValue(TLieferant()));
    return geladen ? geladen->Geladen() : TErgebnis<>();
}
