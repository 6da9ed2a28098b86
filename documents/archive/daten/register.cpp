/*
 * Reads, numbers, stores and soft-deletes rows of DMS_CONF_GT_REGISTER as TDMSRegister values.
 * Every database access runs inside one shared transaction through _Transaktion_Ausfuehren, whose
 * failure is handed back to the caller, while broken rules come back as Abgelehnt. A new register
 * is only a number in memory until it is saved, and saving chooses between insert and update by
 * looking for that number. Deleting reads the row first, so that a missing or system register is
 * refused before anything is written.
 */
#include "documents/archive/daten/register.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// The table keeps its flags as the texts J and N. _Register_Lesen turns them back by comparing
// with J, so both sides must keep the same letter.
QString rgJN(bool wert)
{
    return wert ? QStringLiteral("J") : QStringLiteral("N");
}

} // namespace

TDMSRegisterDienst::TDMSRegisterDienst(QObject* owner) : QObject(owner)
{
    // Made once and used by all four operations, each of which runs its statements in it.
    m_trans = neueTransaktion(this, QStringLiteral("IBTrans_Register"));
}

TErgebnis<TDMSRegister> TDMSRegisterDienst::_Register_Lesen(int Nummer)
{
    TDMSRegister r;
    // Leaving the lambda early at an empty result is no failure of the transaction, so this flag
    // has to carry the missing row out to the check below.
    bool gefunden = false;
    auto e = _Transaktion_Ausfuehren(
        gebunden(m_trans), QStringLiteral("Das DMS-Register konnte nicht gelesen werden."), [&] {
            auto q = abfrage(m_trans, QStringLiteral("select r.* from DMS_CONF_GT_REGISTER r where r.nummer = :nummer"),
                             {{QStringLiteral("nummer"), Nummer}});
            q->open();
            if (q->eof())
                return;
            gefunden = true;
            r.NUMMER = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            r.REIHENFOLGE = q->fieldByName(QStringLiteral("REIHENFOLGE")).asInteger();
            r.DMS_GRUPPEN_TYP_NR = q->fieldByName(QStringLiteral("DMS_GRUPPEN_TYP_NR")).asInteger();
            r.NUMMER_DOK_TYP = q->fieldByName(QStringLiteral("NUMMER_DOK_TYP")).asInteger();
            r.REGISTER_BEZ = q->fieldByName(QStringLiteral("REGISTER_BEZ")).asString();
            r.INFO = q->fieldByName(QStringLiteral("INFO")).asString();
            // Trimmed here and again when saved, so that padding blanks do not spoil a comparison
            // with one of the fixed function names.
            r.FUNKTION_NAME = q->fieldByName(QStringLiteral("FUNKTION_NAME")).asString().trimmed();
            r.REGISTER_TYP = q->fieldByName(QStringLiteral("REGISTER_TYP")).asInteger();
            // Only the exact text J counts as true; N, a blank or a small j gives false.
            r.ZEICHNUNG_ARTIKELSTAMM_REGISTER =
                q->fieldByName(QStringLiteral("ZEICHNUNG_ARTIKELSTAMM_REGISTER")).asString() == QLatin1String("J");
            r.DRUCKEN_FA = q->fieldByName(QStringLiteral("DRUCKEN_FA")).asString() == QLatin1String("J");
            r.NUMMER_REPORTOBJEKT = q->fieldByName(QStringLiteral("NUMMER_REPORTOBJEKT")).asInteger();
        });
    // The database failure is asked first: after a failed read gefunden can still be false, and
    // the caller would be told of a missing register instead of the real error.
    if (!e)
        return e;
    if (!gefunden)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das DMS-Register ") + QString::number(Nummer)
                                      + QStringLiteral(" ist nicht vorhanden."));
    return r;
}

// Takes kind and class from the caller, the number from the generator procedure and everything
// else from the struct's defaults. No row is written here, so a register given up before
// _Register_Speichern leaves nothing in the table.
TErgebnis<TDMSRegister> TDMSRegisterDienst::_Register_Neu(int GruppenTyp, int Klasse)
{
    TDMSRegister r;
    r.DMS_GRUPPEN_TYP_NR = GruppenTyp;
    r.NUMMER_DOK_TYP = Klasse;
    auto e = _Transaktion_Ausfuehren(gebunden(m_trans), QStringLiteral("Das DMS-Register konnte nicht angelegt werden."),
                                     [&] { r.NUMMER = naechsteNummer(m_trans, QStringLiteral("SP_GEN_DMS_CONF_GT_REGISTER_ID")); });
    if (!e)
        return e;
    return r;
}

TErgebnis<> TDMSRegisterDienst::_Register_Speichern(const TDMSRegister& Register)
{
    // Both checks come before the transaction, so a refused register costs no database access. The
    // name is tested trimmed, as it is stored: three blanks count as no name.
    if (Register.REGISTER_BEZ.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie die Registerbezeichnung an."));
    // A default TDMSRegister carries -1 and stops here; a usable number comes from _Register_Neu
    // or _Register_Lesen.
    if (Register.NUMMER <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das DMS-Register hat keine Nummer."));
    return _Transaktion_Ausfuehren(
        gebunden(m_trans), QStringLiteral("Das DMS-Register konnte nicht gespeichert werden."), [&] {
            // One map feeds both statements below, which name the same eleven parameters, so a new
            // column has to be added here and in both texts. Name and info are trimmed before they
            // are cut, so leading blanks do not use up the length: two blanks and 55 letters end
            // as the first 50 letters.
            const QVariantMap werte{{QStringLiteral("NUMMER"), Register.NUMMER},
                                    {QStringLiteral("REIHENFOLGE"), Register.REIHENFOLGE},
                                    {QStringLiteral("REGISTER_TYP"), Register.REGISTER_TYP},
                                    {QStringLiteral("DMS_GRUPPEN_TYP_NR"), Register.DMS_GRUPPEN_TYP_NR},
                                    {QStringLiteral("NUMMER_DOK_TYP"), Register.NUMMER_DOK_TYP},
                                    {QStringLiteral("REGISTER_BEZ"), Register.REGISTER_BEZ.trimmed().left(50)},
                                    {QStringLiteral("INFO"), Register.INFO.trimmed().left(250)},
                                    {QStringLiteral("FUNKTION_NAME"), Register.FUNKTION_NAME.trimmed()},
                                    {QStringLiteral("DRUCKEN_FA"), rgJN(Register.DRUCKEN_FA)},
                                    {QStringLiteral("NUMMER_REPORTOBJEKT"), Register.NUMMER_REPORTOBJEKT},
                                    {QStringLiteral("ZEICHNUNG_ARTIKELSTAMM_REGISTER"),
                                     rgJN(Register.ZEICHNUNG_ARTIKELSTAMM_REGISTER)}};
            // The count runs in the same transaction as the write that depends on it. A number
            // fresh from _Register_Neu gives 0 and leads to the insert; saving the same register
            // again gives 1 and leads to the update.
            const bool vorhanden = wert(m_trans,
                                        QStringLiteral("select count(*) from DMS_CONF_GT_REGISTER r where r.nummer = "
                                                       ":NUMMER"),
                                        {{QStringLiteral("NUMMER"), Register.NUMMER}})
                                       .toInt()
                                   > 0;
            ausfuehren(m_trans,
                       vorhanden
                           ? QStringLiteral("update DMS_CONF_GT_REGISTER set REIHENFOLGE = :REIHENFOLGE, REGISTER_TYP = "
                                            ":REGISTER_TYP, DMS_GRUPPEN_TYP_NR = :DMS_GRUPPEN_TYP_NR, NUMMER_DOK_TYP = "
                                            ":NUMMER_DOK_TYP, REGISTER_BEZ = :REGISTER_BEZ, INFO = :INFO, FUNKTION_NAME "
                                            "= :FUNKTION_NAME, DRUCKEN_FA = :DRUCKEN_FA, NUMMER_REPORTOBJEKT = "
                                            ":NUMMER_REPORTOBJEKT, ZEICHNUNG_ARTIKELSTAMM_REGISTER = "
                                            ":ZEICHNUNG_ARTIKELSTAMM_REGISTER where NUMMER = :NUMMER")
                           : QStringLiteral("insert into DMS_CONF_GT_REGISTER (NUMMER, REIHENFOLGE, REGISTER_TYP, "
                                            "DMS_GRUPPEN_TYP_NR, NUMMER_DOK_TYP, REGISTER_BEZ, INFO, FUNKTION_NAME, "
                                            "DRUCKEN_FA, NUMMER_REPORTOBJEKT, ZEICHNUNG_ARTIKELSTAMM_REGISTER) values "
                                            "(:NUMMER, :REIHENFOLGE, :REGISTER_TYP, :DMS_GRUPPEN_TYP_NR, "
                                            ":NUMMER_DOK_TYP, :REGISTER_BEZ, :INFO, :FUNKTION_NAME, :DRUCKEN_FA, "
                                            ":NUMMER_REPORTOBJEKT, :ZEICHNUNG_ARTIKELSTAMM_REGISTER)"),
                       werte);
        });
}

TErgebnis<> TDMSRegisterDienst::_Register_Loeschen(int Nummer)
{
    // The stored row decides about the type, not a copy held by the caller. A failed read or an
    // unknown number is passed on as it is.
    const TErgebnis<TDMSRegister> r = _Register_Lesen(Nummer);
    if (!r)
        return r;
    if (r->System())
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Dieses Register in ein System-Register und kann nicht gelöscht werden."));
    return _Transaktion_Ausfuehren(gebunden(m_trans), QStringLiteral("Das DMS-Register konnte nicht gelöscht werden."), [&] {
        // The row stays in the table with its number and its other columns unchanged.
        ausfuehren(m_trans, QStringLiteral("update DMS_CONF_GT_REGISTER r set r.sy_geloescht = 'J' where r.nummer = :nummer"),
                   {{QStringLiteral("nummer"), Nummer}});
    });
}
