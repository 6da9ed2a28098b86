// TDM_EDI: partners, message types, outgoing jobs, lookups and the status
// query of the main window.
#include "interfaces/edi/daten/dmedi.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/testedb.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// the main window's status label, when there is one
void hauptfensterStatus(const QString& text, const QString& hinweis)
{
    // The window and its label are looked up at each call, so a program without them, or one that
    // makes them later, just shows nothing until they exist.
    QWidget* haupt = _Hauptfenster();
    QLabel* l = haupt ? haupt->findChild<QLabel*>(QStringLiteral("Lbl_Status_EDI_ADV")) : nullptr;
    if (!l)
        return;
    if (l->text() != text)
        l->setText(text);
    // A null text leaves the tool tip alone, whereas an empty text that is not null would clear
    // it. Timer_Status_InfoTimer uses this difference for a total of 0.
    if (!hinweis.isNull())
        l->setToolTip(hinweis);
}

} // namespace

// Lower case does not match, so callers convert to upper case first: "AB-1" passes, "ab-1" and
// "A.B" do not. An empty name passes as well, since the pattern allows zero characters.
bool _EDI_FTP_Name_Gueltig(const QString& Name)
{
    static const QRegularExpression erlaubt(QStringLiteral("^[A-Z0-9_-]*$"));
    return erlaubt.match(Name).hasMatch();
}

// The status query gets a transaction of its own, so the timer does not touch IBTransTemp, which
// the other database methods share. The timer is only prepared here; _Status_Info_Anzeigen starts
// it.
TDM_EDI::TDM_EDI(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DM_EDI"));
    IBTransTemp = neueTransaktion(this, QStringLiteral("IBTransTemp"));
    IBTransStatus_Info = neueTransaktion(this, QStringLiteral("IBTransStatus_Info"));
    Timer_Status_Info = new QTimer(this);
    Timer_Status_Info->setObjectName(QStringLiteral("Timer_Status_Info"));
    Timer_Status_Info->setInterval(2000);
    connect(Timer_Status_Info, &QTimer::timeout, this, [this] { Timer_Status_InfoTimer(); });
    // The display is a replaceable function; the label of the main window is just the default.
    Status_Anzeigen = hauptfensterStatus;
    // The first instance becomes the global one, and a further instance leaves it in place.
    if (!DM_EDI)
        DM_EDI = this;
}

// The global pointer is cleared before the transactions are closed, so nobody finds a module that
// is being taken down. An instance that is not the global one must not clear it.
TDM_EDI::~TDM_EDI()
{
    if (DM_EDI == this)
        DM_EDI = nullptr;
    transaktionAbschliessen(IBTransTemp);
    transaktionAbschliessen(IBTransStatus_Info);
}

// --- partners and message types ---------------------------------------------------------

TErgebnis<TEDI_Partner> TDM_EDI::_EDI_Ist_Kunde_Lieferant_EDI_Partner(const QString& Art, int Nummer, int TypNr,
                                                                      const QString& Format)
{
    // No match is not an error: p then goes back as it was made here, without a record number from
    // the database.
    TEDI_Partner p;
    // Kind and format are trimmed and put into upper case before they are bound, so " k " is
    // searched as "K". The error text below names the kind in this form too.
    const QString art = Art.trimmed().toUpper();
    try {
        // The pattern of the database methods here: the guard begins a new transaction,
        // festschreiben commits it as the last step, and an exception skips the commit and becomes
        // an error result that names the input. Because they share IBTransTemp, one such method
        // must not be called while the guard of another is still open.
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // only an assignment that is not marked deleted makes the partner
        auto q = abfrage(IBTransTemp,
                         QStringLiteral("select first(1) edip.nummer, edip.partner_kz, edip.ftp_name, edip.edi_name "
                                        "from edi_partner edip, edi_partner_verify veri where edip.sy_geloescht = 'N' "
                                        "and veri.sy_geloescht = 'N' and edip.nummer = veri.nummer_partner and "
                                        "edip.partner_kz = :partner_kz and edip.partner_nummer = :partner_nummer and "
                                        "veri.typ_nr = :typ_nr and edip.edi_format = :edi_format order by edip.nummer"),
                         {{QStringLiteral("partner_kz"), art},
                          {QStringLiteral("partner_nummer"), Nummer},
                          {QStringLiteral("typ_nr"), TypNr},
                          {QStringLiteral("edi_format"), Format.trimmed().toUpper()}});
        q->open();
        // With several matching partners the one with the lowest number wins, because the query
        // sorts by it and takes the first row.
        if (!q->isEmpty()) {
            p.SatzNr = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            p.FtpName = q->fieldByName(QStringLiteral("FTP_NAME")).asString().trimmed();
            p.EdiName = q->fieldByName(QStringLiteral("EDI_NAME")).asString().trimmed();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen auf EDI-Partner-Status:\r\nArt: ")
                                                   + art + QStringLiteral("\r\nNummer: ") + QString::number(Nummer)
                                                   + QStringLiteral("\r\n"),
                                               e);
    }
    return p;
}

TErgebnis<bool> TDM_EDI::_EDI_Hat_Partner_Typ(int PartnerSatzNr, const QString& TypName)
{
    // Record numbers start above 0, so such a number is answered with false without asking the
    // database.
    if (PartnerSatzNr <= 0)
        return false;
    const QString name = TypName.trimmed().toUpper();
    bool gefunden = false;
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // The value itself is not used, only whether there is one. The assignment, the type and
        // the partner must all be free of the deletion mark, so deleting one of them ends the
        // match.
        gefunden = wert(IBTransTemp,
                        QStringLiteral("select first(1) edipv.nummer_partner from edi_partner_verify edipv join "
                                       "edi_typ et on (et.typ_nr = edipv.typ_nr) join edi_partner edip on (edip.nummer "
                                       "= edipv.nummer_partner) where edipv.sy_geloescht = 'N' and et.sy_geloescht = "
                                       "'N' and edip.sy_geloescht = 'N' and et.edi_typ_name = :edi_typ_name and "
                                       "edipv.nummer_partner = :nummer_partner"),
                        {{QStringLiteral("edi_typ_name"), name}, {QStringLiteral("nummer_partner"), PartnerSatzNr}})
                       .isValid();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen auf EDI-Partner-Typ-Zuordnung:\r\nEDI-Typ: ")
                                           + name + QStringLiteral("\r\nPartner-SatzNr.: ")
                                           + QString::number(PartnerSatzNr) + QStringLiteral("\r\n"),
                                       e);
    }
    return gefunden;
}

// A second name for _EDI_Hat_Partner_Typ, with the same answer and the same errors.
TErgebnis<bool> TDM_EDI::_EDI_Partner_Nachrichtentyp(int PartnerSatzNr, const QString& TypName)
{
    return _EDI_Hat_Partner_Typ(PartnerSatzNr, TypName);
}

TErgebnis<QString> TDM_EDI::_Get_EDI_Typ_Name(int TypNr)
{
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // An unknown or deleted type gives an empty name and not an error. Surrounding blanks are
        // cut because the name becomes the first part of the file name in
        // _EDI_TransferOut_Anlegen.
        const QString n = wert(IBTransTemp,
                               QStringLiteral("select first(1) et.edi_typ_name from edi_typ et where et.nummer > 0 "
                                              "and et.sy_geloescht = 'N' and et.typ_nr = :typ_nr"),
                               {{QStringLiteral("typ_nr"), TypNr}})
                              .toString()
                              .trimmed();
        ta.festschreiben();
        return n;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des EDI-Typs (Bezeichnung) zur Nummer \"")
                                       + QString::number(TypNr) + QStringLiteral("\":\r\n"),
                                   e);
    }
}

// Builds one line per type from its text, a tab and its number: type 3 with the text "Abruf" gives
// "Abruf", tab, "3". The lines are joined with CR LF and none follows the last, so no types at all
// give an empty text.
TErgebnis<QString> TDM_EDI::_Get_EDI_Typ_Namen_MapList()
{
    QStringList zeilen;
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        auto q = abfrage(IBTransTemp, QStringLiteral("select et.typ_nr, et.typ_text from edi_typ et where et.nummer > 0 "
                                                     "and et.sy_geloescht = 'N' and et.typ_nr > 0 order by et.typ_kz, "
                                                     "et.typ_text"));
        for (q->open(); !q->eof(); q->next())
            zeilen << q->fieldByName(QStringLiteral("TYP_TEXT")).asString() + QLatin1Char('\t')
                          + QString::number(q->fieldByName(QStringLiteral("TYP_NR")).asInteger());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der EDI-Typen:\r\n"), e);
    }
    return zeilen.join(QStringLiteral("\r\n"));
}

// Takes the master record with the lowest number above 0. The name is handed back as stored, so
// _EDI_TransferOut_Anlegen trims it and puts it into upper case itself.
TErgebnis<QString> TDM_EDI::_Get_EDI_Stamm_FTP_Name()
{
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        const QString n = wert(IBTransTemp, QStringLiteral("select first(1) es.ftp_name from edi_stamm es where "
                                                           "es.nummer > 0 order by es.nummer"))
                              .toString();
        ta.festschreiben();
        return n;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des FTP-Namen aus den EDI-Stamm-Daten:\r\n"), e);
    }
}

TErgebnis<bool> TDM_EDI::_Get_EDI_Zeichen_UNA_Block(int PartnerSatzNr, TEDI_Zeichen& Zeichen)
{
    // Starts from the defaults, so a partner that does not exist leaves a usable set and the
    // answer false. Values the caller had in Zeichen are lost in any case.
    Zeichen = TEDI_Zeichen();
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        auto q = abfrage(IBTransTemp,
                         QStringLiteral("select first(1) ep.edi_zeichen_composit, ep.edi_zeichen_datenelement, "
                                        "ep.edi_zeichen_dezimal, ep.edi_zeichen_release, ep.edi_zeichen_segmentende "
                                        "from edi_partner ep where ep.nummer = :NUMMER"),
                         {{QStringLiteral("NUMMER"), PartnerSatzNr}});
        q->open();
        const bool gefunden = !q->isEmpty();
        if (gefunden) {
            const auto setzen = [&q](const char* spalte, QString& ziel) {
                const QString w = q->fieldByName(QLatin1String(spalte)).asString();
                // A blank column keeps the default separator. The test trims, but the assignment
                // takes the value as stored.
                if (!w.trimmed().isEmpty())
                    ziel = w;
            };
            setzen("EDI_ZEICHEN_COMPOSIT", Zeichen.Composit);
            setzen("EDI_ZEICHEN_DATENELEMENT", Zeichen.Datenelement);
            setzen("EDI_ZEICHEN_DEZIMAL", Zeichen.Dezimal);
            setzen("EDI_ZEICHEN_RELEASE", Zeichen.Release);
            setzen("EDI_ZEICHEN_SEGMENTENDE", Zeichen.Segmentende);
        }
        q->close();
        ta.festschreiben();
        return gefunden;
    } catch (const std::exception& e) {
        // The exception may come after some separators were already set; going back to the
        // defaults avoids a mixture of both.
        Zeichen = TEDI_Zeichen();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des EDI-Zeichen zum EDI-Partner-Satz-Nr.: ")
                                       + QString::number(PartnerSatzNr) + QStringLiteral("\r\n"),
                                   e);
    }
}

// Compares exactly, so only "K" and "L" set a text. For other kinds Text keeps what the caller put
// there.
void TDM_EDI::_Get_Partner_KZ_Text(const QString& Art, QString& Text)
{
    if (Art == QLatin1String("K"))
        Text = QStringLiteral("Kunde");
    else if (Art == QLatin1String("L"))
        Text = QStringLiteral("Lieferant");
}

TErgebnis<> TDM_EDI::_Ist_Admin_Modus()
{
    // This local name hides the query function abfrage of datenzugriff inside the method. It is
    // the installed check for the administrator mode; without one the answer is a refusal.
    const auto& abfrage = Administratormodus_Abfrage();
    if (abfrage && abfrage())
        return {};
    return TErgebnis<>::Abgelehnt(QStringLiteral("Diese Funktion kann nur durch den Administrator ausgeführt werden. "
                                                 "Bitte wenden Sie sich an den Support."));
}

// --- outgoing jobs ---------------------------------------------------------------------

TErgebnis<int> TDM_EDI::_EDI_TransferOut_Neue_Nummer()
{
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // The number is drawn and committed in a transaction of its own, before the job is
        // inserted. If the insert then fails, nothing here gives the number back, so gaps must be
        // expected.
        const int nr = wert(IBTransTemp, QStringLiteral("select ID from SP_GEN_EDI_TRANSFER_OUT_ID")).toInt();
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln der nächsten Satznummer aus Tabelle EDI_TRANSFER_OUT:\r\n"), e);
    }
}

// Collects and checks what the row needs, then draws a number, then inserts the job and answers
// with that number. Each called method runs its own transaction on IBTransTemp, so the guard for
// the insert is opened only after the last of them has returned. The first failure ends the method
// with that step's error.
TErgebnis<int> TDM_EDI::_EDI_TransferOut_Anlegen(int TypNr, int StatusNr, const QString& FtpName,
                                                 int ZielDmsGruppeNr, int PartnerSatzNr)
{
    const QString partner = FtpName.trimmed().toUpper();
    // a name or separators that could not be read would give a wrong file
    const TErgebnis<QString> typName = _Get_EDI_Typ_Name(TypNr);
    // The failed result is handed on as it is, so the caller gets the message of the step that
    // failed, here and in the similar returns below.
    if (!typName)
        return typName;
    TEDI_Zeichen z;
    // The test asks whether the query worked, not whether a partner was found. With no partner row
    // the answer is a successful false, and the job goes on with the default separators in z.
    if (const TErgebnis<bool> zeichen = _Get_EDI_Zeichen_UNA_Block(PartnerSatzNr, z); !zeichen)
        return zeichen;
    const TErgebnis<QString> stamm = _Get_EDI_Stamm_FTP_Name();
    if (!stamm)
        return stamm;
    // Brought into the same form as partner, because _EDI_FTP_Name_Gueltig accepts capitals only.
    const QString eigener = stamm->trimmed().toUpper();
    // the names become part of a file name: only plain characters
    if (!_EDI_FTP_Name_Gueltig(partner) || !_EDI_FTP_Name_Gueltig(eigener))
        return TErgebnis<>::Fehler(QStringLiteral("Der FTP-Name \"")
                                   + (_EDI_FTP_Name_Gueltig(partner) ? eigener : partner)
                                   + QStringLiteral("\" enthält andere Zeichen als A-Z, 0-9, \"_\" und \"-\"."));
    // Drawn after the checks, so a job refused for its names uses up no number.
    const TErgebnis<int> neu = _EDI_TransferOut_Neue_Nummer();
    if (!neu)
        return neu;
    const int nummer = *neu;
    // With the type name TYP, the own name EIGEN, the partner PARTNER1 and number 42 this gives
    // TYP_EIGEN_PARTNER1_OUT_42.edi. The job number keeps the files of one partner and type apart.
    const QString datei = *typName + QLatin1Char('_') + eigener + QLatin1Char('_') + partner + QStringLiteral("_OUT_")
        + QString::number(nummer) + QStringLiteral(".edi");
    // Columns, placeholders and the values bound below must stay in step: a new column needs an
    // entry in all three. The separators are copied into the job, so a later change to the partner
    // does not alter jobs already created.
    const QString sql = QStringLiteral(
        "insert into edi_transfer_out (nummer, typ_nr, status_nr, ftp_name, ziel_dms_gruppe_nr, ftp_file_name, "
        "edi_zeichen_composit, edi_zeichen_datenelement, edi_zeichen_dezimal, edi_zeichen_release, "
        "edi_zeichen_segmentende, edi_partner_nummer) values (:nummer, :typ_nr, :status_nr, :ftp_name, "
        ":ziel_dms_gruppe_nr, :ftp_file_name, :edi_zeichen_composit, :edi_zeichen_datenelement, :edi_zeichen_dezimal, "
        ":edi_zeichen_release, :edi_zeichen_segmentende, :edi_partner_nummer)");
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp, sql,
                   {{QStringLiteral("nummer"), nummer},
                    {QStringLiteral("typ_nr"), TypNr},
                    {QStringLiteral("status_nr"), StatusNr},
                    {QStringLiteral("ftp_name"), partner},
                    {QStringLiteral("ziel_dms_gruppe_nr"), ZielDmsGruppeNr},
                    {QStringLiteral("ftp_file_name"), datei},
                    {QStringLiteral("edi_zeichen_composit"), z.Composit},
                    {QStringLiteral("edi_zeichen_datenelement"), z.Datenelement},
                    {QStringLiteral("edi_zeichen_dezimal"), z.Dezimal},
                    {QStringLiteral("edi_zeichen_release"), z.Release},
                    {QStringLiteral("edi_zeichen_segmentende"), z.Segmentende},
                    {QStringLiteral("edi_partner_nummer"), PartnerSatzNr}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The message carries the statement with its placeholders, not the bound values.
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Schreiben der SQL-Daten:\r\n") + sql + QStringLiteral("\r\n"),
                                   e);
    }
    return nummer;
}

// Creates the job with status 0. Mind the order of the arguments: the FTP name comes last here but
// third in the called method, and the partner and group numbers change places, which the compiler
// cannot notice since both are int.
TErgebnis<int> TDM_EDI::_EDI_Transfer_Out_Neu(int TypNr, int PartnerSatzNr, int ZielDmsGruppeNr, const QString& FtpName)
{
    return _EDI_TransferOut_Anlegen(TypNr, 0, FtpName, ZielDmsGruppeNr, PartnerSatzNr);
}

// A number without a job changes no row and still counts as success, because the count of changed
// rows is not looked at. The new status is written as given, without a check against the old one.
TErgebnis<> TDM_EDI::_EDI_TransferOut_Status_Setzen(int Nummer, int StatusNr)
{
    const QString sql = QStringLiteral("update edi_transfer_out edio set edio.status_nr = :status_nr where edio.nummer "
                                       "= :nummer");
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp, sql, {{QStringLiteral("status_nr"), StatusNr}, {QStringLiteral("nummer"), Nummer}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Schreiben der SQL-Daten:\r\n") + sql + QStringLiteral("\r\n"),
                                   e);
    }
}

// Passes on to _EDI_TransferOut_Status_Setzen and hands back its result unchanged.
TErgebnis<> TDM_EDI::_EDI_Transfer_Out_Status(int Nummer, int StatusNr)
{
    return _EDI_TransferOut_Status_Setzen(Nummer, StatusNr);
}

// --- lookups ---------------------------------------------------------------------------

TErgebnis<QString> TDM_EDI::_Land_ISO(const QString& Land)
{
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // The mapping is done by the database procedure. Without a value the text is empty and the
        // result still a success, so a caller that needs a code has to test for empty.
        const QString iso = wert(IBTransTemp, QStringLiteral("select O_CISO_LAENDERKENNZEICHEN from GET_LAND_ISO_LKZ(:k)"),
                                 {{QStringLiteral("k"), Land}})
                                .toString();
        ta.festschreiben();
        return iso;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des ISO-Länder-Kennzeichen für: \"") + Land
                                       + QStringLiteral("\"\r\n"),
                                   e);
    }
}

// Works like _Land_ISO, with the number of the unit as the key: an empty text means no code was
// delivered, while an error result means the query failed.
TErgebnis<QString> TDM_EDI::_Mengeneinheit_ISO(int MehNr)
{
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        const QString iso = wert(IBTransTemp, QStringLiteral("select O_CMENG_EINH_ISO from GET_MENGEINH_ISO(:n)"),
                                 {{QStringLiteral("n"), MehNr}})
                                .toString();
        ta.festschreiben();
        return iso;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der ISO-Mengeneinheit: \"")
                                       + QString::number(MehNr) + QStringLiteral("\"\r\n"),
                                   e);
    }
}

TErgebnis<> TDM_EDI::_EDI_Get_ArtikelNr_Fremd(const QString& ArtikelNr, QString& Fremd, QString& IdentNr)
{
    // Both outputs are emptied first and again after an exception, so the caller is not left with
    // values of an earlier article or with half a pair.
    Fremd.clear();
    IdentNr.clear();
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        auto q = abfrage(IBTransTemp, QStringLiteral("select O_CARTIKELNR_FREMD, O_CIDENTNR from GET_ARTIKELNR_FREMD(:a)"),
                         {{QStringLiteral("a"), ArtikelNr}});
        q->open();
        // No row is a success with both texts empty; the error result is kept for a failed query.
        if (!q->isEmpty()) {
            Fremd = q->fieldByName(QStringLiteral("O_CARTIKELNR_FREMD")).asString();
            IdentNr = q->fieldByName(QStringLiteral("O_CIDENTNR")).asString();
        }
        q->close();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        Fremd.clear();
        IdentNr.clear();
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln der Fremd-Artikelnummer / Kunden-Artikelnummer: \"") + ArtikelNr
                + QStringLiteral("\"\r\n"),
            e);
    }
}

// The first parameter is not used: the lookup depends on the article number alone. On success the
// list has exactly two entries, the foreign number and then the ident number, even when both are
// empty, so callers can index it.
TErgebnis<QStringList> TDM_EDI::_Kundenartikel(const QString&, const QString& ArtikelNr)
{
    QString fremd, ident;
    if (const TErgebnis<> r = _EDI_Get_ArtikelNr_Fremd(ArtikelNr, fremd, ident); !r)
        return r;
    return QStringList{fremd, ident};
}

// --- the status of the main window -----------------------------------------------------

TEDI_Eingangsstatus TDM_EDI::_EDI_Eingangsstatus(bool* Ok)
{
    // Unlike the other queries this one lets exceptions through, and the caller has to catch them.
    // Ok is set to false at the start and to true only after the commit, so it stays false when an
    // exception ends the method.
    TEDI_Eingangsstatus s;
    if (Ok)
        *Ok = false;
    TransaktionsWaechter ta(gebunden(IBTransStatus_Info), TransaktionsBeginn::Neu);
    auto q = abfrage(IBTransStatus_Info, QStringLiteral("select * from EDI_TRANSFER_GET_STATUS"));
    q->open();
    // Without a row the counters keep the values of a new TEDI_Eingangsstatus, and the call still
    // counts as successful.
    if (!q->isEmpty()) {
        s.Gesamt = q->fieldByName(QStringLiteral("O_IANZAHL_GESAMT")).asInteger();
        s.Sofortabrufe = q->fieldByName(QStringLiteral("O_IANZAHL_SOFORTABRUF")).asInteger();
        s.Rueckstaende = q->fieldByName(QStringLiteral("O_IANZAHL_RUECKSTAND")).asInteger();
        s.KeinBedarf = q->fieldByName(QStringLiteral("O_IANZAHL_KEIN_BEDARF")).asInteger();
    }
    q->close();
    ta.festschreiben();
    if (Ok)
        *Ok = true;
    return s;
}

// Starts the timer for switching off as well: the flag takes effect at the next tick, 2 seconds
// later. A call during the long wait also shortens it to 2 seconds, which makes it a way to
// refresh the status soon.
void TDM_EDI::_Status_Info_Anzeigen(bool Anzeigen)
{
    lEDIStatus = Anzeigen;
    Timer_Status_Info->setInterval(2000);
    Timer_Status_Info->start();
}

void TDM_EDI::Timer_Status_InfoTimer()
{
    // Stopped while the query runs and started again at the end, so the wait counts from the end
    // of the work. When the status is switched off the timer stays stopped until
    // _Status_Info_Anzeigen starts it, and the label keeps its last text.
    Timer_Status_Info->stop();
    if (!lEDIStatus)
        return;
    try {
        const TEDI_Eingangsstatus s = _EDI_Eingangsstatus();
        // A total of 7 reads "EDI: 7 ", with a blank at the end.
        m_statusText = QStringLiteral("EDI: ") + QString::number(s.Gesamt) + QLatin1Char(' ');
        QString hinweis;
        // The hint names the total and then only the counters above 0. With a total of 7, 2
        // immediate calls, 0 backlogs and 1 without demand it has three lines, and the backlog
        // line is left out.
        if (s.Gesamt > 0) {
            hinweis = QStringLiteral("Offene EDI-Eingänge: \t") + QString::number(s.Gesamt) + QStringLiteral("\r\n");
            if (s.Sofortabrufe > 0)
                hinweis += QStringLiteral("Anzahl Sofortabrufe: \t") + QString::number(s.Sofortabrufe) + QStringLiteral("\r\n");
            if (s.Rueckstaende > 0)
                hinweis += QStringLiteral("Anzahl Rückstandsmeldungen: \t") + QString::number(s.Rueckstaende)
                    + QStringLiteral("\r\n");
            if (s.KeinBedarf > 0)
                hinweis += QStringLiteral("Anzahl Kein Bedarf: \t") + QString::number(s.KeinBedarf);
            // Kept only for a total above 0, so the member holds the last hint that had something
            // to report.
            m_statusHinweis = hinweis;
        }
        // a total of 0 keeps the hint as it was
        if (Status_Anzeigen)
            Status_Anzeigen(m_statusText, s.Gesamt > 0 ? hinweis : QString());
    } catch (const std::exception&) {
        // the status is not reported: the next tick tries again
    }
    // From the first tick on the status is read every 10 minutes instead of after 2 seconds. This
    // line is reached after a failed query too, so an error does not end the polling.
    Timer_Status_Info->setInterval(600000);
    Timer_Status_Info->start();
}
