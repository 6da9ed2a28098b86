// The EDI partners and their message types.
#include "interfaces/edi/daten/edipartner.h"

#include <QRegularExpression>

#include "core/data/aenderungsdienst.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/testedb.h"
#include "interfaces/edi/daten/dmedi.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// The methods call this only after their commit has succeeded. Creating and deleting a partner are
// reported as Geaendert too, so a receiver cannot tell them from an update by the kind of change.
void partnerGeaendertMelden(int PartnerNr)
{
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_PARTNER"), QString::number(PartnerNr),
                                        TAenderung::Geaendert, nullptr);
}

} // namespace

// Works on the caller's transaction if one is given, otherwise on one of its own. m_t is what the
// methods use and owns nothing, so a transaction passed in must outlive this object. The
// initialiser of m_t reads m_eigene, which therefore has to be declared before it in the class.
TEDI_Partner_Dienst::TEDI_Partner_Dienst(mv::db::Transaction* t)
    : m_eigene(t ? nullptr : neueTransaktion(nullptr, QStringLiteral("ta_EDI_Partner"))), m_t(t ? t : m_eigene.get())
{
}

TEDI_Partner_Dienst::~TEDI_Partner_Dienst()
{
    // Only the own transaction is finished here; one passed in remains the caller's business.
    if (m_eigene)
        transaktionAbschliessen(m_eigene.get());
}

// Upper-casing comes before the replacement, because the pattern knows only capitals and would
// turn small letters into underscores. Each foreign character becomes exactly one underscore, so
// the result stays within 20 characters: " Müller & Co." gives "M_LLER___CO_".
QString TEDI_Partner_Dienst::FtpName_Vorschlag(const QString& Suchname)
{
    static const QRegularExpression fremd(QStringLiteral("[^A-Z0-9_-]"));
    return Suchname.trimmed().toUpper().left(20).replace(fremd, QStringLiteral("_"));
}

// Unlike the FTP name it keeps umlauts, blanks and punctuation and may be 35 characters long:
// "Müller & Co." gives "MÜLLER & CO.".
QString TEDI_Partner_Dienst::EdiName_Vorschlag(const QString& Suchname)
{
    return Suchname.trimmed().toUpper().left(35);
}

// Every writing method asks this before it opens a transaction and returns the refusal as its own
// result. _Vorgaenge only reads and does without it.
TErgebnis<> TEDI_Partner_Dienst::adminPruefen() const
{
    return TDM_EDI::_Ist_Admin_Modus();
}

// Creates a partner of type K through the procedure EDI_PARTNER_I and returns the number the
// procedure hands back. Names are stored trimmed and in upper case, while the error text shows the
// search name as it was entered.
TErgebnis<int> TEDI_Partner_Dienst::_Partner_Append(int KundenNr, const QString& Suchname, const QString& FtpName,
                                                    const QString& EdiName)
{
    if (TErgebnis<> a = adminPruefen(); !a)
        return a;
    int nr = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_t),
        QStringLiteral("Problem beim Anlegen eines EDI-Partner: :Typ: K\r\nKunden-/Lieferantennummer: %1\r\nSuchname: "
                       "%2\r\n")
            .arg(KundenNr)
            .arg(Suchname),
        [&] {
            // Called by a select because the new number comes back as a column. The lambda writes
            // it into the outer nr, which is only used once the transaction has succeeded.
            nr = wert(m_t,
                      QStringLiteral("select O_INUMMER from EDI_PARTNER_I('K', :nummer, :suchname, :ftp, :edi, '', '')"),
                      {{QStringLiteral("nummer"), KundenNr},
                       {QStringLiteral("suchname"), Suchname.trimmed().toUpper()},
                       {QStringLiteral("ftp"), FtpName.trimmed().toUpper()},
                       {QStringLiteral("edi"), EdiName.trimmed().toUpper()}})
                     .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    partnerGeaendertMelden(nr);
    return nr;
}

// Writes the whole partner record at once, so `d` must be completely filled: a field left at its
// default overwrites the stored value. Only the FTP and EDI names are trimmed and upper-cased; the
// separators and the other fields go in as given.
TErgebnis<> TEDI_Partner_Dienst::_Partner_Update(const TEDI_Partnerdaten& d)
{
    if (TErgebnis<> a = adminPruefen(); !a)
        return a;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_t), QStringLiteral("Problem beim Schreiben Der EDI-Partner-Daten: :\r\n"),
        [&] {
            // The procedure takes its arguments by position, so their order in this text matters;
            // the order of the map below does not, since it is bound by name.
            ausfuehren(m_t,
                       QStringLiteral("execute procedure EDI_PARTNER_U :nummer, :ftp, :edi, :c, :de, :dz, :r, :s, "
                                      ":format, :kunde, :werk, :empf, :send, :fracht, :tm, :va, :lkw"),
                       {{QStringLiteral("nummer"), d.Nummer},
                        {QStringLiteral("ftp"), d.FtpName.trimmed().toUpper()},
                        {QStringLiteral("edi"), d.EdiName.trimmed().toUpper()},
                        {QStringLiteral("c"), d.Composit},
                        {QStringLiteral("de"), d.Datenelement},
                        {QStringLiteral("dz"), d.Dezimal},
                        {QStringLiteral("r"), d.Release},
                        {QStringLiteral("s"), d.Segmentende},
                        {QStringLiteral("format"), d.Format},
                        {QStringLiteral("kunde"), d.VdaKundenNr},
                        {QStringLiteral("werk"), d.VdaWerkKundenNr},
                        {QStringLiteral("empf"), d.VdaDatenEmpfaenger},
                        {QStringLiteral("send"), d.VdaDatenSender},
                        {QStringLiteral("fracht"), d.VdaFrachtfuehrer},
                        {QStringLiteral("tm"), d.TransportmittelId},
                        {QStringLiteral("va"), d.VersandartId},
                        {QStringLiteral("lkw"), d.LkwArtId}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (r)
        partnerGeaendertMelden(d.Nummer);
    return r;
}

// The deletion is left to the procedure EDI_PARTNER_D, and the change is announced only if it was
// committed.
TErgebnis<> TEDI_Partner_Dienst::_Partner_Delete(int Nummer)
{
    if (TErgebnis<> a = adminPruefen(); !a)
        return a;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_t), QStringLiteral("Problem beim Löschen eines EDI-Partner: :Satznummer: %1\r\n").arg(Nummer),
        [&] {
            ausfuehren(m_t, QStringLiteral("execute procedure EDI_PARTNER_D :nummer"),
                       {{QStringLiteral("nummer"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (r)
        partnerGeaendertMelden(Nummer);
    return r;
}

// Lists every active message type, whether the partner uses it or not, so that the result can be
// edited and passed to _Vorgaenge_Speichern.
TErgebnis<QList<TEDI_Vorgang>> TEDI_Partner_Dienst::_Vorgaenge(int PartnerNr)
{
    QList<TEDI_Vorgang> l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_t), QStringLiteral("Problem beim Lesen der EDI-Vorgänge zum EDI-Partner:\r\n"),
        [&] {
            // The conditions on EDI_PARTNER_VERIFY belong in the join. In the where clause they
            // would remove the types that this partner has no assignment for.
            auto q = abfrage(m_t,
                             QStringLiteral("select et.NUMMER, et.TYP_NR, et.TYP_TEXT, ediv.NUMMER as VERIFY_NUMMER, "
                                            "ediv.BETRIEBSART from EDI_TYP et left outer join EDI_PARTNER_VERIFY ediv on "
                                            "((ediv.TYP_NR = et.TYP_NR) and (ediv.SY_GELOESCHT = 'N') and "
                                            "(ediv.NUMMER_PARTNER = :nummer_partner)) where et.NUMMER > 0 and et.TYP_NR "
                                            "> 0 and et.SY_GELOESCHT = 'N' order by et.TYP_TEXT"),
                             {{QStringLiteral("nummer_partner"), PartnerNr}});
            for (q->open(); !q->eof(); q->next()) {
                TEDI_Vorgang v;
                v.TypNummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
                v.TypNr = q->fieldByName(QStringLiteral("TYP_NR")).asInteger();
                v.TypText = q->fieldByName(QStringLiteral("TYP_TEXT")).asString();
                // A type without an assignment has null here, which reads as 0 and makes
                // Zugeordnet false below.
                v.VerifyNummer = q->fieldByName(QStringLiteral("VERIFY_NUMMER")).asInteger();
                v.Betriebsart = q->fieldByName(QStringLiteral("BETRIEBSART")).asString().trimmed();
                v.Zugeordnet = v.VerifyNummer > 0;
                l << v;
            }
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return l;
}

// Each entry is saved in its own transaction. If the third fails, the first two stay stored and
// the rest are not tried. The list is not changed, so the numbers of new assignments are known
// only after reading it again with _Vorgaenge.
TErgebnis<> TEDI_Partner_Dienst::_Vorgaenge_Speichern(int PartnerNr, const QList<TEDI_Vorgang>& Vorgaenge)
{
    if (TErgebnis<> a = adminPruefen(); !a)
        return a;
    for (const TEDI_Vorgang& v : Vorgaenge) {
        const TErgebnis<> r = _Transaktion_Ausfuehren(
            gebunden(m_t), QStringLiteral("Problem beim Speichern der EDI-Vorgänge zum EDI-Partner:\r\n"),
            [&] {
                // An assignment is removed by the mark "J", not by leaving the entry out;
                // _Vorgaenge reads only those with "N". For a type not assigned so far
                // VerifyNummer is 0.
                ausfuehren(m_t, QStringLiteral("execute procedure EDI_PARTNER_VERIFY_IU :nummer, :partner, :typ, :geloescht"),
                           {{QStringLiteral("nummer"), v.VerifyNummer},
                            {QStringLiteral("partner"), PartnerNr},
                            {QStringLiteral("typ"), v.TypNr},
                            {QStringLiteral("geloescht"), v.Zugeordnet ? QStringLiteral("N") : QStringLiteral("J")}});
            },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        if (!r)
            return r;
    }
    partnerGeaendertMelden(PartnerNr);
    return {};
}

// Changes an assignment that is already stored, so VerifyNummer must be above 0; a type just
// ticked has to be saved and read again first.
TErgebnis<> TEDI_Partner_Dienst::_Betriebsart_Setzen(int VerifyNummer, const QString& Betriebsart)
{
    // The comparison is exact: "p" or an empty string ends as Abgebrochen, before the admin check
    // and without a write.
    if (VerifyNummer <= 0 || (Betriebsart != QLatin1String("P") && Betriebsart != QLatin1String("T")))
        return TErgebnis<>::Abgebrochen();
    if (TErgebnis<> a = adminPruefen(); !a)
        return a;
    return _Transaktion_Ausfuehren(
        gebunden(m_t), QStringLiteral("Problem beim Setzen der Betriebsart.\r\n"),
        [&] {
            ausfuehren(m_t, QStringLiteral("update EDI_PARTNER_VERIFY epv set epv.BETRIEBSART = :art where epv.NUMMER = :nummer"),
                       {{QStringLiteral("art"), Betriebsart}, {QStringLiteral("nummer"), VerifyNummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
