#include "interfaces/zorirevu/daten/dataplanungfauser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formularregister.h"
#include "core/main/hauptwerte.h"
#include "interfaces/zorirevu/daten/zorirevuwerte.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using namespace zorirevu;

namespace {

int g_fauserVerbindungen = 0;

const QString kAktualis = QStringLiteral("aktualis.");
const QString kLoeschen = QStringLiteral("löschen");
const QString kOK = QStringLiteral("OK");
const QString kGeloescht = QStringLiteral("GELÖSCHT");

// a failed statement on ZorIrevu's database, with the driver's text
struct FauserFehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QSqlDatabase fauserDb(const TFauserVerbindung* v)
{
    return QSqlDatabase::database(v->Verbindungsname(), false);
}

QSqlQuery fauserAbfrage(const TFauserVerbindung* v, const QString& sql, const QVariantList& werte = {})
{
    QSqlQuery q(fauserDb(v));
    if (!q.prepare(sql))
        throw FauserFehler(q.lastError().text().toStdString());
    for (const QVariant& w : werte)
        q.addBindValue(w);
    if (!q.exec())
        throw FauserFehler(q.lastError().text().toStdString());
    return q;
}

QString sqlMitWerten(const QString& sql, const QVariantList& werte)
{
    QStringList w;
    for (const QVariant& v : werte)
        w << (v.isNull() ? QStringLiteral("null") : QLatin1Char('"') + v.toString() + QLatin1Char('"'));
    return w.isEmpty() ? sql : sql + QStringLiteral("\r\n  (") + w.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QVariant nullDatum()
{
    return QVariant(QMetaType::fromType<QString>());
}

QString feldText(mv::db::Query& q, const char* feld)
{
    return q.fieldByName(QLatin1String(feld)).asString();
}

// a text of the filter as a whole number, none when empty; false when it is not one
bool ganzzahlFilter(const QString& t, std::optional<int>& zahl)
{
    const QString s = t.trimmed();
    if (s.isEmpty())
        return true;
    bool ok = false;
    zahl = s.toInt(&ok);
    return ok;
}

} // namespace

// --- the connection ------------------------------------------------------------------------

TFauserVerbindung::TFauserVerbindung(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dbFauser"));
    m_name = QStringLiteral("dbFauser_%1").arg(++g_fauserVerbindungen);
}

TFauserVerbindung::~TFauserVerbindung()
{
    SetConnected(false);
}

bool TFauserVerbindung::Connected() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

void TFauserVerbindung::SetConnected(bool An)
{
    if (!An) {
        if (QSqlDatabase::contains(m_name)) {
            QSqlDatabase::database(m_name, false).close();
            QSqlDatabase::removeDatabase(m_name);
        }
        return;
    }
    if (Connected())
        return;
    m_fehler.clear();
    const QString alias = Fauser_Alias.trimmed();
    if (alias.isEmpty()) {
        m_fehler = QStringLiteral("Kein Alias eingetragen.");
        return;
    }
    QSqlDatabase db;
    // a database file stands for the data source; one that is not there is never made
    if (QFileInfo(alias).isFile()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        if (!Fauser_Benutzer.isEmpty())
            db.setUserName(Fauser_Benutzer);
    }
    db.setDatabaseName(alias);
    if (!db.open()) {
        m_fehler = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
}

// --- the module ------------------------------------------------------------------------------

T_dataPlanungFauser::T_dataPlanungFauser(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataPlanungFauser"));
    dbFauser = new TFauserVerbindung(this);
    ta_Fauser = neueTransaktion(this, QStringLiteral("ta_PlanungFauser"));
}

T_dataPlanungFauser::~T_dataPlanungFauser() = default;

bool T_dataPlanungFauser::Verbinden()
{
    dbFauser->SetConnected(true);
    return dbFauser->Connected();
}

void T_dataPlanungFauser::Trennen()
{
    dbFauser->SetConnected(false);
}

bool T_dataPlanungFauser::Verbunden() const
{
    return dbFauser->Connected();
}

QString T_dataPlanungFauser::Verbindungsfehler() const
{
    return dbFauser->Fehler();
}

void T_dataPlanungFauser::protokollieren(const QString& Zeilen)
{
    Protokoll += Zeilen + QStringLiteral("\r\n\r\n");
}

QString T_dataPlanungFauser::datumText(const QDateTime& d) const
{
    // the date as ZorIrevu reads it: the [Fauser] DatumFormat (a Qt format)
    const QString format = Fauser_DatumFormat.trimmed().isEmpty() ? QStringLiteral("dd.MM.yyyy hh:mm:ss")
                                                                   : Fauser_DatumFormat.trimmed();
    return d.toString(format);
}

QString T_dataPlanungFauser::jetzt() const
{
    return datumText(QDateTime::currentDateTime());
}

bool T_dataPlanungFauser::fauserAusfuehren(const QString& Sql, const QVariantList& Werte, int& Fehler)
{
    try {
        fauserAbfrage(dbFauser, Sql, Werte);
        return true;
    } catch (const std::exception& e) {
        ++Fehler;
        protokollieren(QStringLiteral("Planzeiten: ") + sqlMitWerten(Sql, Werte) + QStringLiteral("\r\n") +
                       QString::fromUtf8(e.what()));
        return false;
    }
}

// One row into an IMP table, every value bound; Interface and Mode are
// part of the values. With Debug the statement goes into the protocol.
bool T_dataPlanungFauser::schreiben(const QString& Tabelle, const QList<QPair<QString, QVariant>>& Werte,
                                    const QString& Satz, int Modus, QString& Fehler)
{
    QStringList spalten, marken;
    QVariantList werte;
    for (const auto& [spalte, wert] : Werte) {
        spalten << spalte;
        marken << QStringLiteral("?");
        werte << wert;
    }
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(Tabelle, spalten.join(QStringLiteral(", ")), marken.join(QStringLiteral(", ")));
    Fehler = sqlMitWerten(sql, werte);
    if (Debug)
        protokollieren(QStringLiteral("DEBUG:\r\n") + Satz + QStringLiteral("\r\nBearbKz: ") + QString::number(Modus) +
                       QStringLiteral("\r\n") + Fehler);
    try {
        fauserAbfrage(dbFauser, sql, werte);
        Fehler.clear();
        return true;
    } catch (const std::exception& e) {
        Fehler += QStringLiteral("\r\n") + QString::fromUtf8(e.what());
        return false;
    }
}

// --- the module's query ------------------------------------------------------------------------

TErgebnis<QString> T_dataPlanungFauser::_Planungskennzeichen(int AuftragNr, int AufPos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Fauser,
                         QStringLiteral("select Nummer, AuftragNr, Aufpos, PlanFauserKz from Aufpos where AuftragNr = "
                                        ":A and Aufpos = :P and PreisArt = 'A'"),
                         {{QStringLiteral("A"), AuftragNr}, {QStringLiteral("P"), AufPos}});
        q->open();
        if (q->eof())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die Auftragsposition wurde nicht gefunden."));
        const QString kz = feldText(*q, "PLANFAUSERKZ");
        q->close();
        ta.festschreiben();
        return kz;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Auftragsposition."), fehlerText(e));
    }
}

TErgebnis<> T_dataPlanungFauser::_Planungskennzeichen_Setzen(int AuftragNr, int AufPos, const QString& Kennzeichen)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        ausfuehren(ta_Fauser,
                   QStringLiteral("update Aufpos set PlanFauserKz = :KZ where AuftragNr = :A and Aufpos = :P and "
                                  "PreisArt = 'A'"),
                   {{QStringLiteral("KZ"), Kennzeichen.left(10)}, {QStringLiteral("A"), AuftragNr},
                    {QStringLiteral("P"), AufPos}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern des Planungskennzeichens."), fehlerText(e));
    }
}

// --- order positions ---------------------------------------------------------------------------

TErgebnis<QList<TFauserAufpos>> T_dataPlanungFauser::_Hole_Aufpos(const TFauserAufposFilter& Filter)
{
    static const QStringList operatoren = {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")};
    std::optional<int> auftrag, pos;
    if (!operatoren.contains(Filter.Operator) || !ganzzahlFilter(Filter.AuftragNr, auftrag) ||
        !ganzzahlFilter(Filter.AufPos, pos))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Auftragsnummer und Position sind ganze Zahlen."));
    QString sql = QStringLiteral(
        "select P.Nummer, P.AuftragNr, P.AufPos, P.BMenge, P.KundenNr, P.ArtikelNr, P.Artikelbez, P.BestellNr, "
        "P.BestPos, P.Termin, P.InternerTermin, P.TeileID, P.PlanFauserKZ, P.Produktionsbemerkung, A.IdentNr, "
        "A.AendIndex from Aufpos P left join Artikel A on A.ArtikelNr = P.ArtikelNr "
        "where P.PlanFauserKZ in ('aktualis.', 'löschen') and P.TeileID > 0");
    QVariantMap werte;
    if (auftrag) {
        // the operator is one of the three above, never the typed text
        sql += QStringLiteral(" and (P.AuftragNr ") + Filter.Operator + QStringLiteral(" :A)");
        werte.insert(QStringLiteral("A"), *auftrag);
    }
    if (pos) {
        sql += QStringLiteral(" and (P.Aufpos = :P)");
        werte.insert(QStringLiteral("P"), *pos);
    }
    if (Filter.Kennzeichen == kAktualis || Filter.Kennzeichen == kLoeschen) {
        sql += QStringLiteral(" and P.PlanFauserKZ = :KZ");
        werte.insert(QStringLiteral("KZ"), Filter.Kennzeichen);
    }
    sql += QStringLiteral(" order by P.AuftragNr, P.AufPos");
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        QList<TFauserAufpos> l;
        auto q = abfrage(ta_Fauser, sql, werte);
        for (q->open(); !q->eof(); q->next()) {
            TFauserAufpos p;
            p.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            p.AuftragNr = q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
            p.AufPos = q->fieldByName(QStringLiteral("AUFPOS")).asInteger();
            p.BMenge = q->fieldByName(QStringLiteral("BMENGE")).asDouble();
            p.KundenNr = feldText(*q, "KUNDENNR");
            p.ArtikelNr = feldText(*q, "ARTIKELNR");
            p.Artikelbez = feldText(*q, "ARTIKELBEZ");
            p.BestellNr = feldText(*q, "BESTELLNR");
            p.BestPos = q->fieldByName(QStringLiteral("BESTPOS")).asInteger();
            p.Termin = q->fieldByName(QStringLiteral("TERMIN")).asDate();
            p.InternerTermin = q->fieldByName(QStringLiteral("INTERNERTERMIN")).asDate();
            p.TeileID = q->fieldByName(QStringLiteral("TEILEID")).asInteger();
            p.PlanFauserKz = feldText(*q, "PLANFAUSERKZ");
            p.Produktionsbemerkung = feldText(*q, "PRODUKTIONSBEMERKUNG");
            p.IdentNr = feldText(*q, "IDENTNR");
            p.AendIndex = feldText(*q, "AENDINDEX");
            l.append(p);
        }
        q->close();
        ta.festschreiben();
        return l;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem bei Übernahme der Auftrags-Positionen"), fehlerText(e));
    }
}

// --- cost centre conversion -------------------------------------------------------------------

TErgebnis<QList<TFauserKstUmsetzung>> T_dataPlanungFauser::_Hole_KstUmsetzung()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        QList<TFauserKstUmsetzung> l;
        auto q = abfrage(ta_Fauser, QStringLiteral("select U.NUMMER, U.MVKSTNR, U.ZORIREVUKST, K.KOSTBEZ from "
                                                   "PLANUNGFAUSERKSTUMSETZUNG U left join KOSTENST K on K.KOSTENSTNR = "
                                                   "U.MVKSTNR order by U.MVKSTNR, U.ZORIREVUKST"));
        for (q->open(); !q->eof(); q->next())
            l.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                      q->fieldByName(QStringLiteral("MVKSTNR")).asInteger(), feldText(*q, "ZORIREVUKST"),
                      feldText(*q, "KOSTBEZ")});
        q->close();
        ta.festschreiben();
        return l;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Umsetzungstabelle."), fehlerText(e));
    }
}

TErgebnis<QList<QPair<int, QString>>> T_dataPlanungFauser::_Planungskostenstellen()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        QList<QPair<int, QString>> l;
        auto q = abfrage(ta_Fauser, QStringLiteral("select KOSTENSTNR, KOSTBEZ from KOSTENST where FERTPLANRELEVANT = "
                                                   "'J' order by KOSTENSTNR"));
        for (q->open(); !q->eof(); q->next())
            l.append({q->fieldByName(QStringLiteral("KOSTENSTNR")).asInteger(), feldText(*q, "KOSTBEZ")});
        q->close();
        ta.festschreiben();
        return l;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Kostenstellen."), fehlerText(e));
    }
}

TErgebnis<int> T_dataPlanungFauser::_KstUmsetzung_Speichern(int Nummer, int MVKstNr, const QString& ZorIrevuKst)
{
    const QString platz = ZorIrevuKst.trimmed();
    if (MVKstNr <= 0 || platz.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte MV-Kostenstelle und ZorIrevu-Kostenstelle angeben."));
    if (platz.size() > 24)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die ZorIrevu-Kostenstelle hat höchstens 24 Zeichen."));
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        if (wert(ta_Fauser, QStringLiteral("select 1 from KOSTENST where KOSTENSTNR = :K and FERTPLANRELEVANT = 'J'"),
                 {{QStringLiteral("K"), MVKstNr}})
                .isNull())
            return TErgebnis<>::Abgelehnt(
                QStringLiteral("Die Kostenstelle %1 ist nicht fertigungsplanungsrelevant.").arg(MVKstNr));
        int nr = Nummer;
        if (nr <= 0) {
            nr = naechsteNummer(ta_Fauser, QStringLiteral("PLANFAUSERKSTUMS_NEXTNUMMER"));
            ausfuehren(ta_Fauser,
                       QStringLiteral("insert into PLANUNGFAUSERKSTUMSETZUNG (NUMMER, MVKSTNR, ZORIREVUKST) values (:NR, "
                                      ":K, :Z)"),
                       {{QStringLiteral("NR"), nr}, {QStringLiteral("K"), MVKstNr}, {QStringLiteral("Z"), platz}});
        } else {
            ausfuehren(ta_Fauser,
                       QStringLiteral("update PLANUNGFAUSERKSTUMSETZUNG set MVKSTNR = :K, ZORIREVUKST = :Z where NUMMER = "
                                      ":NR"),
                       {{QStringLiteral("NR"), nr}, {QStringLiteral("K"), MVKstNr}, {QStringLiteral("Z"), platz}});
        }
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der Umsetzungstabelle."), fehlerText(e));
    }
}

TErgebnis<> T_dataPlanungFauser::_KstUmsetzung_Loeschen(int Nummer)
{
    try {
        festSchreiben(ta_Fauser, QStringLiteral("delete from PLANUNGFAUSERKSTUMSETZUNG where NUMMER = :NR"),
                      {{QStringLiteral("NR"), Nummer}});
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen des Umsetzungseintrags."), fehlerText(e));
    }
}

QString T_dataPlanungFauser::_Get_ZorIrevu_Kst(int KostSt)
{
    const QVariant v = wert(ta_Fauser,
                            QStringLiteral("select first 1 ZORIREVUKST from PLANUNGFAUSERKSTUMSETZUNG where MVKSTNR = :K "
                                           "order by NUMMER"),
                            {{QStringLiteral("K"), KostSt}});
    return v.isNull() ? QString() : v.toString();
}

QString T_dataPlanungFauser::_Get_RuestKennung(const QString& TeileNr)
{
    auto q = abfrage(ta_Fauser,
                     QStringLiteral("select A.MaterialNr, M.TRUMPF_MATERIALIDENTNR from Artikel A, MatStamm M where "
                                    "A.MaterialNr = M.MaterialNr and A.ArtikelNr = :TeileNr"),
                     {{QStringLiteral("TeileNr"), TeileNr}});
    q->open();
    QString k;
    if (!q->eof()) {
        const QString trumpf = feldText(*q, "TRUMPF_MATERIALIDENTNR").trimmed();
        const int material = q->fieldByName(QStringLiteral("MATERIALNR")).asInteger();
        if (!trumpf.isEmpty())
            k = QStringLiteral("T-") + trumpf;
        else if (material > 0)
            k = QStringLiteral("M-") + QString::number(material);
    }
    q->close();
    return k.left(24);
}

TFauserZaehler T_dataPlanungFauser::_Check_Transfer_Aufpos(const QList<TFauserAufpos>& Positionen)
{
    TFauserZaehler z;
    for (const TFauserAufpos& p : Positionen) {
        if (p.PlanFauserKz == kOK || p.PlanFauserKz == kGeloescht)
            continue;
        const QString auftragPos = QString::number(p.AuftragNr) + QLatin1Char('/') + QString::number(p.AufPos);
        const QString satz = QString::number(p.AuftragNr) + QStringLiteral(" / ") + QString::number(p.AufPos);
        QString bemerkung = Textende(p.Produktionsbemerkung, 250);
        bemerkung.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
        QString ergebnis;
        try {
            TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
            auto q = abfrage(
                ta_Fauser,
                QStringLiteral(
                    "select S.NUMMER, S.AUFTRAGNR, S.AUFPOS, S.MENGE, S.FERTIGUNGSMENGE, S.TEILENR, S.OBERTEILEID, "
                    "K.AGPOS, K.KOSTST, K.ARBGANG, K.RZEIT, K.FZEIT, K.NUMMER as KOSTRESNR, A.ARTIKELBEZEICHNUNG, "
                    "A.IDENTNR, A.AENDINDEX, O.FREMDKOST, O.KOSTBEZ, O.FERTPLANPUFFERMIN "
                    "from STUECKFERT S "
                    "left join KOSTRES K on K.TEILEID = S.NUMMER and K.KOSTST > 0 and K.AGPOS is not null "
                    "left join ARTIKEL A on A.ARTIKELNR = S.TEILENR "
                    "left join KOSTENST O on O.KOSTENSTNR = K.KOSTST "
                    "where S.NUMMER >= :ABTEILEID and coalesce(S.TEILEART, '') not in ('M', 'K') "
                    "order by S.NUMMER, K.AGPOS, K.NUMMER"),
                {{QStringLiteral("ABTEILEID"), p.TeileID}});
            q->open();
            // the project only when the tree starts with the position's own part
            if (!q->eof() && q->fieldByName(QStringLiteral("NUMMER")).asInteger() == p.TeileID) {
                const bool loeschen = p.PlanFauserKz == kLoeschen;
                const QDate termin =
                    p.InternerTermin.isValid() && (!p.Termin.isValid() || p.InternerTermin <= p.Termin) ? p.InternerTermin
                                                                                                       : p.Termin;
                QString fehler;
                const bool ok = schreiben(
                    QStringLiteral("IMP_PROJECT"),
                    {{QStringLiteral("CUSTNO"), QStringLiteral("K#") + p.KundenNr},
                     {QStringLiteral("NAME"), auftragPos},
                     {QStringLiteral("IDENT"), _Text_Bereinigen(p.ArtikelNr, 24)},
                     {QStringLiteral("DESCR"), _Text_Bereinigen(p.Artikelbez, 254)},
                     {QStringLiteral("DRAWNO"), _Text_Bereinigen(p.IdentNr, 64)},
                     {QStringLiteral("VERSION"), _Text_Bereinigen(p.AendIndex, 8)},
                     {QStringLiteral("ARTNO"), QString()},
                     {QStringLiteral("COMMNO"), QString()},
                     {QStringLiteral("INFO2"), _Text_Bereinigen(p.BestellNr + QLatin1Char('/') + QString::number(p.BestPos), 64)},
                     {QStringLiteral("RELORD"), QString()},
                     {QStringLiteral("ORDDATE"), nullDatum()},
                     {QStringLiteral("PPARTS"), _Zahl_Text(p.BMenge, 2)},
                     {QStringLiteral("DELIVERY"), termin.isValid() ? QVariant(datumText(termin.startOfDay())) : nullDatum()},
                     {QStringLiteral("TYP"), 0},
                     {QStringLiteral("CDATE"), jetzt()},
                     {QStringLiteral("INTERFACE"), 0},
                     {QStringLiteral("MODE"), loeschen ? 1 : 0}},
                    QStringLiteral("Auftr.Pos: ") + satz, loeschen ? 1 : 0, fehler);
                if (!ok) {
                    ergebnis = QStringLiteral("FP");
                    ++z.Fehler;
                    protokollieren(QStringLiteral("Auftr.Pos: ") + satz + QStringLiteral("\r\n") + fehler);
                } else if (loeschen) {
                    ergebnis = kGeloescht;
                    ++z.Geloescht;
                } else {
                    ergebnis = kOK;
                    ++z.Anzahl;
                }
            }
            if (ergebnis == kOK) {
                QString vorigesTeil;
                for (; !q->eof(); q->next()) {
                    const bool ohneAuftrag = q->fieldByName(QStringLiteral("AUFTRAGNR")).isNull() &&
                                             q->fieldByName(QStringLiteral("AUFPOS")).isNull();
                    if (!ohneAuftrag && (q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger() != p.AuftragNr ||
                                         q->fieldByName(QStringLiteral("AUFPOS")).asInteger() != p.AufPos))
                        break;
                    const QString teileNr = feldText(*q, "TEILENR");
                    const double fertigung = q->fieldByName(QStringLiteral("FERTIGUNGSMENGE")).asDouble();
                    const int agPos = q->fieldByName(QStringLiteral("AGPOS")).asInteger();
                    const QString zeile = QString::number(q->fieldByName(QStringLiteral("NUMMER")).asInteger());
                    if (fertigung > 0 && agPos > 0) {
                        QString fehler;
                        if (teileNr != vorigesTeil) {
                            const QString ober = q->fieldByName(QStringLiteral("OBERTEILEID")).asString();
                            if (!schreiben(QStringLiteral("IMP_SINGLEPART"),
                                           {{QStringLiteral("NAME"), zeile},
                                            {QStringLiteral("IDENT"), _Text_Bereinigen(teileNr, 24)},
                                            {QStringLiteral("DESCR"), _Text_Bereinigen(feldText(*q, "ARTIKELBEZEICHNUNG"), 254)},
                                            {QStringLiteral("DRAWNO"), _Text_Bereinigen(feldText(*q, "IDENTNR"), 64)},
                                            {QStringLiteral("VERSION"), _Text_Bereinigen(feldText(*q, "AENDINDEX"), 8)},
                                            {QStringLiteral("ARTNO"), QString()},
                                            {QStringLiteral("COMMNO"), _Get_RuestKennung(teileNr)},
                                            {QStringLiteral("RELORD"), QString()},
                                            {QStringLiteral("DELIVERY"), nullDatum()},
                                            {QStringLiteral("INFO1"), bemerkung},
                                            {QStringLiteral("INFO2"), QString()},
                                            {QStringLiteral("INFO3"), QString()},
                                            {QStringLiteral("PPARTS"), _Zahl_Text(fertigung, 2)},
                                            {QStringLiteral("BITMAP"), QString()},
                                            {QStringLiteral("FKNAME"), ober.left(24)},
                                            {QStringLiteral("PRNAME"), auftragPos.left(24)},
                                            {QStringLiteral("SEQNUM"), zeile},
                                            {QStringLiteral("CDATE"), jetzt()},
                                            {QStringLiteral("INTERFACE"), 0},
                                            {QStringLiteral("MODE"), 0}},
                                           QStringLiteral("Auftr.Pos/Einzelteil: ") + satz + QStringLiteral("   ") + teileNr,
                                           0, fehler)) {
                                ergebnis = QStringLiteral("F ET:") + zeile;
                                ++z.Fehler;
                                protokollieren(QStringLiteral("Auftr.Pos/Einzelteil: ") + satz + QStringLiteral("   ") +
                                               teileNr + QStringLiteral("\r\n") + fehler);
                                break;
                            }
                        }
                        const int kostSt = q->fieldByName(QStringLiteral("KOSTST")).asInteger();
                        const bool fremd = feldText(*q, "FREMDKOST") == QLatin1String("J");
                        QString platz;
                        if (!fremd) {
                            platz = _Get_ZorIrevu_Kst(kostSt);
                            if (platz.isEmpty())
                                platz = QString::number(kostSt) + QLatin1Char(' ') + feldText(*q, "KOSTBEZ");
                        }
                        const double rzeit = q->fieldByName(QStringLiteral("RZEIT")).asDouble();
                        const double fzeit = q->fieldByName(QStringLiteral("FZEIT")).asDouble();
                        const double stueck = std::round(fertigung);
                        const double ptr = rzeit == 0 && fzeit == 0 ? 60 : rzeit * 60;
                        const double pte = stueck < 1 ? fzeit * 60 : fzeit * 60 / stueck;
                        const QString text =
                            _Text_Bereinigen(teileNr + QLatin1Char('/') + feldText(*q, "ARBGANG"), 254);
                        if (!schreiben(QStringLiteral("IMP_OPERATION"),
                                       {{QStringLiteral("NAME"), QString::number(agPos)},
                                        {QStringLiteral("DESCR"), text},
                                        {QStringLiteral("INFO"), text},
                                        {QStringLiteral("PTR"), _Zahl_Text(ptr, 0)},
                                        {QStringLiteral("PTE"), _Zahl_Text(pte, 0)},
                                        {QStringLiteral("PTWAIT"),
                                         _Zahl_Text(q->fieldByName(QStringLiteral("FERTPLANPUFFERMIN")).asDouble() * 60, 0)},
                                        {QStringLiteral("PPARTS"), _Zahl_Text(fertigung, 2)},
                                        {QStringLiteral("NCPROG"), nullDatum()},
                                        {QStringLiteral("WPLACE"), _Text_Bereinigen(platz, 24)},
                                        {QStringLiteral("PSTIMMIN"), nullDatum()},
                                        {QStringLiteral("OVERLAPPERC"), nullDatum()},
                                        {QStringLiteral("OVERLAP"), 2},
                                        {QStringLiteral("SEQNUM"), QString::number(agPos)},
                                        {QStringLiteral("OUTCUSTNO"), fremd ? QStringLiteral("Fremd") : QString()},
                                        {QStringLiteral("MATETIME"), nullDatum()},
                                        {QStringLiteral("MATREMARK"), nullDatum()},
                                        {QStringLiteral("ORNAME"), zeile},
                                        {QStringLiteral("CDATE"), jetzt()},
                                        {QStringLiteral("INTERFACE"), 0},
                                        {QStringLiteral("MODE"), 0}},
                                       QStringLiteral("Auftr.Pos/Arbeitsgang: ") + satz + QStringLiteral("   ") +
                                           QString::number(agPos),
                                       0, fehler)) {
                            ++z.Fehler;
                            protokollieren(QStringLiteral("Auftr.Pos/Arbeitsgang: ") + satz + QStringLiteral("   ") +
                                           QString::number(agPos) + QStringLiteral("\r\n") + fehler);
                        }
                    }
                    vorigesTeil = teileNr;
                }
            }
            q->close();
            if (!ergebnis.isEmpty())
                ausfuehren(ta_Fauser, QStringLiteral("update AUFPOS set PLANFAUSERKZ = :KZ where NUMMER = :NR"),
                           {{QStringLiteral("KZ"), ergebnis.left(10)}, {QStringLiteral("NR"), p.Nummer}});
            ta.festschreiben();
        } catch (const std::exception& e) {
            ++z.Fehler;
            protokollieren(QStringLiteral("Auftr.Pos: ") + satz + QStringLiteral("\r\n") + fehlerText(e));
        }
        QCoreApplication::processEvents();
    }
    return z;
}

// --- customers ---------------------------------------------------------------------------------

TFauserZaehler T_dataPlanungFauser::_Check_Transfer_Kunden()
{
    TFauserZaehler z;
    struct Kunde {
        QString Nr, Name, Bezeichnung, Strasse, Plz, Ort, Land;
    };
    QList<Kunde> kunden;
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Fauser, QStringLiteral("select KUNDENNR, NAME, BEZEICHNUNG, STRASSE, PLZ, ORT, LAND from "
                                                   "KUNDEN where ART = 'Kunde' and PLANFAUSERKZ = 'aktualis.' order by NAME"));
        for (q->open(); !q->eof(); q->next())
            kunden.append({feldText(*q, "KUNDENNR"), feldText(*q, "NAME"), feldText(*q, "BEZEICHNUNG"),
                           feldText(*q, "STRASSE"), feldText(*q, "PLZ"), feldText(*q, "ORT"), feldText(*q, "LAND")});
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        ++z.Fehler;
        protokollieren(QStringLiteral("Problem beim Ermitteln der Kunden\r\n") + fehlerText(e));
        return z;
    }
    for (const Kunde& k : kunden) {
        const QString name = _Text_Bereinigen(k.Name, 64);
        const QString land = _Text_Bereinigen(k.Land, 8);
        const QString satz = QStringLiteral("Adresse: ") + k.Nr + QStringLiteral(" / ") + k.Name;
        QString fehler;
        const bool ok = schreiben(QStringLiteral("IMP_ADDRESS"),
                                  {{QStringLiteral("CustNo"), (QStringLiteral("K#") + k.Nr).left(32)},
                                   {QStringLiteral("Name"), name.isEmpty() ? QStringLiteral("???") : name},
                                   {QStringLiteral("Addition"), _Text_Bereinigen(k.Bezeichnung, 64)},
                                   {QStringLiteral("Street"), _Text_Bereinigen(k.Strasse, 64)},
                                   {QStringLiteral("postcode"), _Text_Bereinigen(k.Plz, 16)},
                                   {QStringLiteral("place"), _Text_Bereinigen(k.Ort, 32)},
                                   {QStringLiteral("cntrysign"), land.isEmpty() ? QStringLiteral("D") : land},
                                   {QStringLiteral("cotyp"), 0},
                                   {QStringLiteral("cDate"), jetzt()},
                                   {QStringLiteral("Interface"), 0},
                                   {QStringLiteral("Mode"), 0}},
                                  satz, 0, fehler);
        if (!ok) {
            ++z.Fehler;
            protokollieren(satz + QStringLiteral("\r\n") + fehler);
            continue;
        }
        try {
            festSchreiben(ta_Fauser, QStringLiteral("update KUNDEN set PLANFAUSERKZ = 'OK' where KUNDENNR = :NR"),
                          {{QStringLiteral("NR"), k.Nr}});
            ++z.Anzahl;
        } catch (const std::exception& e) {
            ++z.Fehler;
            protokollieren(satz + QStringLiteral("\r\n") + fehlerText(e));
        }
        QCoreApplication::processEvents();
    }
    return z;
}

// --- shop-floor times --------------------------------------------------------------------------

TErgebnis<QList<TFauserZeitZeile>> T_dataPlanungFauser::_Hole_BDEZeiten(const QString& Kennzeichen)
{
    QString sql = QStringLiteral("select NUMMER, ORNAME, NAME, WPLACE, ATE, PLANFAUSERKZ, ZEITNR from PLANFAUSER_MDC "
                                 "where NUMMER > 0");
    QVariantMap werte;
    if (Kennzeichen == QLatin1String("F ")) {
        sql += QStringLiteral(" and PLANFAUSERKZ starting with 'F '");
    } else if (!Kennzeichen.isEmpty()) {
        sql += QStringLiteral(" and PLANFAUSERKZ = :KZ");
        werte.insert(QStringLiteral("KZ"), Kennzeichen);
    }
    sql += QStringLiteral(" order by NUMMER");
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        QList<TFauserZeitZeile> l;
        auto q = abfrage(ta_Fauser, sql, werte);
        for (q->open(); !q->eof(); q->next())
            l.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(), feldText(*q, "ORNAME"), feldText(*q, "NAME"),
                      feldText(*q, "WPLACE"), q->fieldByName(QStringLiteral("ATE")).asDouble(),
                      feldText(*q, "PLANFAUSERKZ"), q->fieldByName(QStringLiteral("ZEITNR")).asInteger()});
        q->close();
        ta.festschreiben();
        return l;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der BDE-Zeiten"), fehlerText(e));
    }
}

TFauserZaehler T_dataPlanungFauser::_Check_Transfer_BDEZeiten()
{
    TFauserZaehler z;
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Fauser, QStringLiteral("select * from PLANFAUSER_MDC where NUMMER > 0 and PLANFAUSERKZ = "
                                                   "'aktualis.' order by NUMMER"));
        struct Zeile {
            int Nummer;
            QString OrName, Name, WPlace, Supplier;
            double Ate, AParts, Status;
            QDateTime PstimeMax;
        };
        QList<Zeile> zeilen;
        for (q->open(); !q->eof(); q->next())
            zeilen.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(), feldText(*q, "ORNAME"),
                           feldText(*q, "NAME"), feldText(*q, "WPLACE"), feldText(*q, "SUPPLIER"),
                           q->fieldByName(QStringLiteral("ATE")).asDouble(),
                           q->fieldByName(QStringLiteral("APARTS")).asDouble(),
                           q->fieldByName(QStringLiteral("STATUS")).asDouble(),
                           q->fieldByName(QStringLiteral("PSTIMEMAX")).asDateTime()});
        q->close();
        for (const Zeile& r : zeilen) {
            QString kz = QStringLiteral("F Daten");
            if (r.OrName.trimmed() != QLatin1String("0") && !r.OrName.trimmed().isEmpty() && !r.Name.trimmed().isEmpty()) {
                QString fehler;
                if (!schreiben(QStringLiteral("IMP_MDC"),
                               {{QStringLiteral("OrName"), _Text_Bereinigen(r.OrName, 24)},
                                {QStringLiteral("Name"), _Text_Bereinigen(r.Name, 24)},
                                {QStringLiteral("WPlace"), _Text_Bereinigen(r.WPlace, 24)},
                                {QStringLiteral("Supplier"), _Text_Bereinigen(r.Supplier, 32)},
                                {QStringLiteral("Ate"), _Zahl_Text(r.Ate, 0)},
                                {QStringLiteral("AParts"), _Zahl_Text(r.AParts, 0)},
                                {QStringLiteral("Status"), _Zahl_Text(r.Status, 0)},
                                {QStringLiteral("PstimeMax"), r.PstimeMax.isValid() ? QVariant(datumText(r.PstimeMax)) : nullDatum()},
                                {QStringLiteral("cDate"), jetzt()},
                                {QStringLiteral("Interface"), 0},
                                {QStringLiteral("Mode"), 0}},
                               QStringLiteral("BDE-Zeit TeileNr/Arbeitsgang: ") + r.OrName + QStringLiteral(" / ") + r.Name,
                               0, fehler)) {
                    // a failing write ends the step; what was sent keeps its flag
                    ++z.Fehler;
                    protokollieren(QStringLiteral("Problem bei Transfer nach Imp_MDC\r\n_Check_Transfer_BDEZeiten pos:") +
                                   r.OrName + QStringLiteral(" / ") + r.Name + QStringLiteral("\r\n") + fehler);
                    break;
                }
                kz = kOK;
                ++z.Anzahl;
            } else {
                ++z.Fehler;
            }
            ausfuehren(ta_Fauser, QStringLiteral("update PLANFAUSER_MDC set PLANFAUSERKZ = :KZ where NUMMER = :NR"),
                       {{QStringLiteral("KZ"), kz}, {QStringLiteral("NR"), r.Nummer}});
            ta.festschreibenBehalten();
            QCoreApplication::processEvents();
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        ++z.Fehler;
        protokollieren(QStringLiteral("Problem beim Ermitteln der BDE-Zeiten\r\n") + fehlerText(e));
    }
    return z;
}

// --- planned dates back ------------------------------------------------------------------------

TFauserZaehler T_dataPlanungFauser::_Hole_Planzeiten()
{
    TFauserZaehler z;
    if (!fauserAusfuehren(QStringLiteral("update Exp_MES set interface = 1 where Interface = 0"), {}, z.Fehler))
        return z;
    // A claimed row is done (2) once it was taken over or found nothing to
    // change; a row whose operation could not be saved, and every row after
    // a general error, stays claimed and is read again by the next run.
    const QString erledigt =
        QStringLiteral("update exp_mes set interface = 2 where interface = 1 and orname = ? and opname = ?");
    try {
        QSqlQuery q = fauserAbfrage(dbFauser, QStringLiteral("select wPlace, supplier, opname, orname, startDate, "
                                                             "Startsec, EndDate, EndeSec from Exp_MES where Interface = 1 "
                                                             "order by cDate"));
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        while (q.next()) {
            const QVariant orRoh = q.value(3), opRoh = q.value(2);
            const QString orname = orRoh.toString().trimmed();
            const QString opname = opRoh.toString().trimmed();
            const QString satz = orname + QLatin1Char('/') + opname;
            bool ok1 = false, ok2 = false;
            const int teileId = orname.toInt(&ok1);
            const int agPos = opname.toInt(&ok2);
            bool fertig = true;
            if (ok1 && ok2) {
                const int kostSt = KostenstelleAusArbeitsplatz(q.value(0).toString());
                try {
                    auto k = abfrage(ta_Fauser,
                                     QStringLiteral("select NUMMER, KOSTST from KOSTRES where TeileID = :TeileID and "
                                                    "AGPos = :AGPos order by Nummer"),
                                     {{QStringLiteral("TeileID"), teileId}, {QStringLiteral("AGPos"), agPos}});
                    k->open();
                    if (!k->eof()) {
                        const int nr = k->fieldByName(QStringLiteral("NUMMER")).asInteger();
                        const int alteKst = k->fieldByName(QStringLiteral("KOSTST")).asInteger();
                        k->next();
                        if (!k->eof()) {
                            ++z.Fehler;
                            protokollieren(QStringLiteral("Planzeiten: mehrere Kostres-DS TeileID/AgPos: ") + satz);
                        }
                        k->close();
                        const QDateTime start = Planzeitpunkt(q.value(4), q.value(5));
                        const QDateTime ende = Planzeitpunkt(q.value(6), q.value(7));
                        const QVariant leer(QMetaType::fromType<QDateTime>());
                        ausfuehren(ta_Fauser,
                                   QStringLiteral("update KOSTRES set KOSTST = :K, STARTTERMIN = :S, TERMIN = :T where "
                                                  "NUMMER = :NR"),
                                   {{QStringLiteral("K"), kostSt > 0 ? kostSt : alteKst},
                                    {QStringLiteral("S"), start.isValid() ? QVariant(start) : leer},
                                    {QStringLiteral("T"), ende.isValid() ? QVariant(ende) : leer},
                                    {QStringLiteral("NR"), nr}});
                        ta.festschreibenBehalten();
                        ++z.Anzahl;
                    } else {
                        k->close();
                    }
                } catch (const std::exception& e) {
                    fertig = false;
                    ++z.Fehler;
                    protokollieren(QStringLiteral("Planzeiten: TeileID/AgPos: ") + satz + QStringLiteral("\r\n") +
                                   fehlerText(e));
                }
            }
            if (fertig)
                fauserAusfuehren(erledigt, {orRoh, opRoh}, z.Fehler);
            QCoreApplication::processEvents();
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        ++z.Fehler;
        protokollieren(QStringLiteral("Planzeiten: allg. Fehler\r\n") + QString::fromUtf8(e.what()));
        z.Anzahl = 0;
    }
    return z;
}

TFauserZaehler T_dataPlanungFauser::_Hole_Projekttermine()
{
    TFauserZaehler z;
    if (!fauserAusfuehren(QStringLiteral("update Exp_PRMES set interface = 1 where Interface = 0"), {}, z.Fehler))
        return z;
    try {
        QSqlQuery q = fauserAbfrage(dbFauser, QStringLiteral("select PRName, EndDate from Exp_PRMES where Interface = 1 "
                                                             "and Einlast = 1 order by cDate"));
        while (q.next()) {
            const QString name = q.value(0).toString().trimmed();
            // ZorIrevu's empty date is 01.01.1753
            const QDateTime ende = Planzeitpunkt(q.value(1), 0);
            if (!ende.isValid() || ende.date() <= QDate(1753, 1, 1))
                continue;
            const QStringList teile = name.split(QLatin1Char('/'));
            bool ok1 = false, ok2 = false;
            const int auftrag = teile.size() == 2 ? teile[0].trimmed().toInt(&ok1) : 0;
            const int pos = teile.size() == 2 ? teile[1].trimmed().toInt(&ok2) : 0;
            if (!ok1 || !ok2)
                continue;
            ++z.Anzahl;
            try {
                festSchreiben(ta_Fauser,
                              QStringLiteral("update AUFPOS set PLANTERMIN = :D where AUFTRAGNR = :A and AUFPOS = :P and "
                                             "PREISART = 'A' and (PLANTERMIN is null or PLANTERMIN <> :D)"),
                              {{QStringLiteral("D"), ende.date()}, {QStringLiteral("A"), auftrag}, {QStringLiteral("P"), pos}});
                if (!fauserAusfuehren(QStringLiteral("update exp_PrMes set interface = 2 where PrName = ?"), {name},
                                      z.Fehler))
                    continue;
            } catch (const std::exception& e) {
                ++z.Fehler;
                protokollieren(QStringLiteral("Planzeiten:Aufpos-Speicherfehler Auftragnr./Pos: ") + name +
                               QStringLiteral("\r\n") + fehlerText(e));
            }
            QCoreApplication::processEvents();
        }
    } catch (const std::exception& e) {
        ++z.Fehler;
        protokollieren(QStringLiteral("Planzeiten: allg. Fehler\r\n") + QString::fromUtf8(e.what()));
    }
    return z;
}

// --- the run -----------------------------------------------------------------------------------

void T_dataPlanungFauser::ereignis(const QString& Name, const QList<QPair<QString, int>>& Werte)
{
    // the event service is reached by name; without it there is no event
    QObject* ereignisse = Formularregister().modul(QStringLiteral("T_dataEreig"));
    if (!ereignisse)
        return;
    QVariantList werte;
    for (const auto& [bez, zahl] : Werte)
        werte.append(QVariantMap{{QStringLiteral("Bez"), bez},
                                 {QStringLiteral("Wert"), QString::number(zahl)},
                                 {QStringLiteral("Typ"), 4}});
    QMetaObject::invokeMethod(ereignisse, "_Ereignis_Ausloesen", Q_ARG(QString, Name), Q_ARG(QVariantList, werte));
}

TErgebnis<TFauserLauf> T_dataPlanungFauser::_Synchronisieren(TFauserLauf Lauf, const QList<TFauserAufpos>& Positionen)
{
    if (!Verbinden())
        return TErgebnis<>::Fehler(
            QStringLiteral("Keine Verbindung zur ZorIrevu-Datenbank möglich.\r\nBitte überprüfen Sie, ob der BDE-Alias "
                           "\"Fauser\" richtig eingerichtet ist!"),
            Verbindungsfehler());
    Protokoll.clear();
    // new orders may bring new customers
    if (Lauf.Aufpos)
        Lauf.Kunden = true;
    if (Lauf.Kunden)
        Lauf.ErgKunden = _Check_Transfer_Kunden();
    if (Lauf.Aufpos && !Positionen.isEmpty())
        Lauf.ErgAufpos = _Check_Transfer_Aufpos(Positionen);
    if (Lauf.BDEZeiten)
        Lauf.ErgBDEZeiten = _Check_Transfer_BDEZeiten();
    if (Lauf.Planzeiten) {
        Lauf.ErgPlanzeiten = _Hole_Planzeiten();
        Lauf.ErgProjekttermine = _Hole_Projekttermine();
        ereignis(QStringLiteral("ZorIrevu-Synchro. Aufpos"),
                 {{QStringLiteral("Aufpos-AG-Termine"), Lauf.ErgPlanzeiten.Anzahl},
                  {QStringLiteral("Aufpos-Plantermine"), Lauf.ErgProjekttermine.Anzahl}});
    }
    ereignis(QStringLiteral("ZorIrevu-Synchro."), {{QStringLiteral("Aufpos->ZorIrevu"), Lauf.ErgAufpos.Anzahl},
                                                   {QStringLiteral("BDE->ZorIrevu"), Lauf.ErgBDEZeiten.Anzahl},
                                                   {QStringLiteral("AG -> MV"), Lauf.ErgPlanzeiten.Anzahl},
                                                   {QStringLiteral("Aufpos -> MV"), Lauf.ErgProjekttermine.Anzahl}});
    return Lauf;
}
