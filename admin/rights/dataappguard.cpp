#include "admin/rights/dataappguard.h"

#include <QRegularExpression>
#include <optional>

#include "admin/rights/appguard.h"
#include "admin/rights/kennwort.h"
#include "admin/rights/rechtetext.h"
#include "core/data/dataglobal.h"
#include "core/data/satzaenderung.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/components.h"
#include "platform/vcl/waitcursor.h"
#include "core/data/transaktionsabschluss.h"

namespace {

const QStringList kRcParameter = {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                  QStringLiteral("nowait")};

mv::db::Transaction* neueTransaktion(QObject* owner, const QString& name)
{
    auto* t = new mv::db::Transaction(owner);
    t->setObjectName(name);
    t->setParams(kRcParameter);
    return t;
}

mv::db::Query* neueQuery(QObject* owner, const QString& name, mv::db::Transaction* t, const QString& sql)
{
    auto* q = new mv::db::Query(owner);
    q->setObjectName(name);
    q->setTransaction(t);
    q->setSql(sql);
    return q;
}

void schliessen(mv::db::DataSet* d)
{
    try {
        if (d)
            d->close();
    } catch (const std::exception&) {
    }
}

QString flagAusTabelle(const mv::db::Field& f)
{
    return f.asString() == QLatin1String("J") ? QStringLiteral("1") : QStringLiteral("0");
}

// "J" when the text as integer is above 0; raises for a text that is no
// integer
QString flagAusText(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok)
        throw mv::db::Error(QStringLiteral("'") + s + QStringLiteral("' ist kein gültiger Integerwert"));
    return v > 0 ? QStringLiteral("J") : QStringLiteral("N");
}

QVariant ganzzahl(const QString& s, bool pflicht)
{
    if (s.trimmed().isEmpty() && !pflicht)
        return QVariant();
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok)
        throw mv::db::Error(QStringLiteral("'") + s + QStringLiteral("' ist kein gültiger Integerwert"));
    return v;
}

QString item(const QStringList& l, int i)
{
    return i < l.size() ? l[i] : QString();
}

// A line with more fields than its kind has: a value held "~" and shifted
// every later field, so no field can be trusted. Fehler with `gezeigt` (the
// fields as the report may show them) when so.
TErgebnis<> zuVieleFelder(const QStringList& Felder, const QString& text, const QStringList& gezeigt)
{
    const int soll = _AppGuard_Feldanzahl(item(Felder, 0));
    const int ist = int(Felder.size()) - 1;
    if (soll < 0 || ist <= soll)
        return {};
    const EAppGuardText e(QStringLiteral("Die Zeile hat %1 statt %2 Felder: Ein Wert enthält das Trennzeichen \"~\".")
                              .arg(ist)
                              .arg(soll));
    return TErgebnis<>::Fehler(text + _AppGuard_Text(gezeigt), e);
}

// the reports of passed-over lines as one detail text
QString zeilenfehlerText(const QList<TBenanntesErgebnis>& fehler)
{
    QStringList teile;
    for (const TBenanntesErgebnis& f : fehler)
        teile << f.Ergebnis.Meldung() + QStringLiteral("\r\n") + f.Ergebnis.Detail();
    return teile.join(QStringLiteral("\r\n\r\n"));
}

bool istSqlName(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(s).hasMatch();
}

} // namespace

TdataAppGuard::TdataAppGuard(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataAppGuard"));
    IBTransTemp = neueTransaktion(this, QStringLiteral("IBTransTemp"));
    IBDS_Application_Guard = neueQuery(this, QStringLiteral("IBDS_Application_Guard"), IBTransTemp,
                                       QStringLiteral("select a.* from applicationguard a"));
    satzaenderung::nurGeaenderteSchreiben(IBDS_Application_Guard, QStringLiteral("APPLICATIONGUARD"),
                                          QStringLiteral("NUMMER"), {QStringLiteral("APPGUARDDATA")});
    IBDS_AppGuardAlt = neueQuery(this, QStringLiteral("IBDS_AppGuardAlt"), IBTransTemp,
                                 QStringLiteral("select nummer, appGuardData from ApplicationGuard"));
    IBDS_AppGuardAlt->setInsertSql(QStringLiteral("insert into ApplicationGuard (APPGUARDDATA) values (:APPGUARDDATA)"));
    satzaenderung::nurGeaenderteSchreiben(IBDS_AppGuardAlt, QStringLiteral("APPLICATIONGUARD"), QStringLiteral("NUMMER"),
                                          {QStringLiteral("APPGUARDDATA")});
    IBQry_AppGuardAlt = neueQuery(this, QStringLiteral("IBQry_AppGuardAlt"), IBTransTemp,
                                  QStringLiteral("select a.appguarddata from ApplicationGuard a"));
    IBDS_Anwender = neueQuery(this, QStringLiteral("IBDS_Anwender"), IBTransTemp,
                              QStringLiteral("select u.*, g.gruppen_name from appguard_user u left outer join "
                                             "appguard_gruppen g on (g.nummer = u.gruppen_nr) order by u.nummer"));
    IBDS_Gruppen = neueQuery(this, QStringLiteral("IBDS_Gruppen"), IBTransTemp,
                             QStringLiteral("select g.* from appguard_gruppen g order by g.nummer"));
    IBDS_Formulare = neueQuery(this, QStringLiteral("IBDS_Formulare"), IBTransTemp,
                               QStringLiteral("select f.* from appguard_formulare f order by f.nummer"));
    IBDS_Rechte = neueQuery(this, QStringLiteral("IBDS_Rechte"), IBTransTemp,
                            QStringLiteral("select * from appguard_rechte order by nummer"));
    qryMaxNummer = neueQuery(this, QStringLiteral("qryMaxNummer"), IBTransTemp,
                             QStringLiteral("select max(nummer) as MaxNr \nfrom appguard_user"));
    IBSQL_Temp = new mv::db::Statement(this);
    IBSQL_Temp->setObjectName(QStringLiteral("IBSQL_Temp"));
    IBSQL_Temp->setTransaction(IBTransTemp);

    IBTransLaufzeit = neueTransaktion(this, QStringLiteral("IBTransLaufzeit"));
    IBQry_Laufzeit_Rechte = neueQuery(
        this, QStringLiteral("IBQry_Laufzeit_Rechte"), IBTransLaufzeit,
        QStringLiteral("select af.klassen_name, ar.komponenten_name, ar.recht from appguard_rechte ar "
                       "join appguard_formulare af on (af.nummer = ar.formular_nr) "
                       "join appguard_gruppen ag on (ag.nummer = ar.gruppen_nr) "
                       "join appguard_user au on (au.gruppen_nr = ag.nummer) "
                       "where ar.nummer > 0 and au.nummer = :user_nummer and ar.komponenten_name <> '' "
                       "order by af.nummer, ar.komponenten_name"));
    IBQry_GetAppGuardUser_FremdSprachen =
        neueQuery(this, QStringLiteral("IBQry_GetAppGuardUser_FremdSprachen"), IBTransTemp,
                  QStringLiteral("select au.sprache_fremd_1, au.sprache_fremd_2 from appguard_user au "
                                 "where au.nummer =:NUMMER"));
    IBTransSQL = neueTransaktion(this, QStringLiteral("IBTransSQL"));
    IBSQL = new mv::db::Statement(this);
    IBSQL->setObjectName(QStringLiteral("IBSQL"));
    IBSQL->setTransaction(IBTransSQL);

    if (MDIProcessControl_MV) {
        m_formsteuerung = MDIProcessControl_MV;
        m_formsteuerung->OnAppGuardSetObjects = [this](QObject* Sender, QWidget* Form) {
            _AppGuard_Form_Einstellen(Sender, Form);
        };
    }
}

TdataAppGuard::~TdataAppGuard()
{
    if (m_formsteuerung)
        m_formsteuerung->OnAppGuardSetObjects = nullptr;
    kbmMemTbl_Laufzeit_Rechte.clear();
    for (mv::db::Query* q : findChildren<mv::db::Query*>())
        schliessen(q);
    for (mv::db::Statement* s : findChildren<mv::db::Statement*>()) {
        try {
            s->close();
        } catch (const std::exception&) {
        }
    }
    transaktionenAbschliessen({IBTransLaufzeit, IBTransTemp, IBTransSQL});
}

void TdataAppGuard::datenbankSetzen()
{
    if (!_dataGlobal)
        return;
    for (mv::db::Transaction* t : {IBTransTemp, IBTransLaufzeit, IBTransSQL})
        _dataGlobal->_Transaktion_DB_Setzen(t);
    for (mv::db::Query* q : findChildren<mv::db::Query*>())
        _dataGlobal->_Dataset_DB_Setzen(q);
    for (mv::db::Statement* s : {IBSQL_Temp, IBSQL})
        _dataGlobal->_IBSQL_DB_Setzen(s);
}

int TdataAppGuard::_AppGuard_Satzart(const QString& Text)
{
    return ::_AppGuard_Satzart(Text);
}

// --- the rights text ---------------------------------------------------------------

TErgebnis<QString> TdataAppGuard::_ApplicationGuard_Daten_Lesen()
{
    QString Daten;
    try {
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransTemp, TransaktionsBeginn::Lesen);
        IBDS_Application_Guard->open();
        if (!IBDS_Application_Guard->isEmpty())
            Daten = IBDS_Application_Guard->fieldByName(QStringLiteral("APPGUARDDATA")).asString();
        IBDS_Application_Guard->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        schliessen(IBDS_Application_Guard);
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der ApplicationGuard-Daten"), e);
    }
    m_gelesen = Daten;
    return Daten;
}

TErgebnis<> TdataAppGuard::_ApplicationGuard_Daten_Schreiben(const QString& Daten)
{
    try {
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransTemp, TransaktionsBeginn::Neu);
        IBDS_Application_Guard->open();
        if (!IBDS_Application_Guard->isEmpty()) {
            // another workstation stored its text since this one was read
            const mv::db::Field& gespeichert = IBDS_Application_Guard->fieldByName(QStringLiteral("APPGUARDDATA"));
            if (m_gelesen && gespeichert.asString() != *m_gelesen && gespeichert.asString() != Daten) {
                const QVariant nummer = IBDS_Application_Guard->fieldByName(QStringLiteral("NUMMER")).value();
                const QString text = satzaenderung::konfliktText(IBTransTemp, mv::db::WriteConflict::Changed,
                                                                 QStringLiteral("APPLICATIONGUARD"), nummer);
                IBDS_Application_Guard->close();
                return TErgebnis<>::Abgelehnt(text);
            }
            IBDS_Application_Guard->edit();
            IBDS_Application_Guard->fieldByName(QStringLiteral("APPGUARDDATA")).setAsString(Daten);
            IBDS_Application_Guard->post();
        }
        IBDS_Application_Guard->close();
        ta.festschreiben();
        m_gelesen = Daten;
        return {};
    } catch (const mv::db::UpdateConflict& k) {
        schliessen(IBDS_Application_Guard);
        return TErgebnis<>::Abgelehnt(k.message());
    } catch (const std::exception& e) {
        try {
            if (IBDS_Application_Guard->isEditing())
                IBDS_Application_Guard->cancel();
        } catch (const std::exception&) {
        }
        schliessen(IBDS_Application_Guard);
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben der ApplicationGuard-Daten"), e);
    }
}

void TdataAppGuard::_AppGuardDaten_Alt_Schreiben()
{
    auto alleSchliessen = [this] {
        for (mv::db::DataSet* d : {IBDS_Anwender, IBDS_Formulare, IBDS_Gruppen, IBDS_Rechte, IBDS_AppGuardAlt})
            schliessen(d);
    };
    datenbankSetzen();
    // the hashed passwords and the text are stored together or not at all
    TransaktionsWaechter ta(IBTransTemp, TransaktionsBeginn::Neu);
    try {
        for (mv::db::Query* q : {IBDS_Anwender, IBDS_Formulare, IBDS_Gruppen, IBDS_Rechte}) {
            q->close();
            q->open();
        }
        QStringList zeilen;
        // users; a password still held in the clear is replaced by its hash
        // in the table first, so that text and table stay equal
        for (IBDS_Anwender->first(); !IBDS_Anwender->eof(); IBDS_Anwender->next()) {
            const mv::db::DataSet& u = *IBDS_Anwender;
            QString kennwort = u.fieldByName(QStringLiteral("KENNWORT")).asString();
            const QString gespeichert = _Kennwort_Speicherform(kennwort);
            if (gespeichert != kennwort) {
                IBSQL_Temp->setSql(
                    QStringLiteral("update appguard_user set kennwort = :KENNWORT where nummer = :NUMMER"));
                IBSQL_Temp->paramByName(QStringLiteral("KENNWORT")).setAsString(gespeichert);
                IBSQL_Temp->paramByName(QStringLiteral("NUMMER"))
                    .setAsInteger(u.fieldByName(QStringLiteral("NUMMER")).asInteger());
                IBSQL_Temp->execQuery();
                IBSQL_Temp->close();
                kennwort = gespeichert;
            }
            zeilen << _AppGuard_Zeile(QStringLiteral("U"),
                                      {u.fieldByName(QStringLiteral("NUMMER")).asString(),
                                       u.fieldByName(QStringLiteral("NAME_ANREDE")).asString(), kennwort,
                                       u.fieldByName(QStringLiteral("GRUPPEN_NR")).asString(),
                                       flagAusTabelle(u.fieldByName(QStringLiteral("AG_PROGRAM_AENDERN"))),
                                       flagAusTabelle(u.fieldByName(QStringLiteral("AG_USER_AENDERN"))),
                                       u.fieldByName(QStringLiteral("ARBEITSVERZEICHNIS")).asString(),
                                       u.fieldByName(QStringLiteral("NAME_ANMELDUNG")).asString()});
        }
        for (IBDS_Formulare->first(); !IBDS_Formulare->eof(); IBDS_Formulare->next()) {
            zeilen << _AppGuard_Zeile(QStringLiteral("F"),
                                      {IBDS_Formulare->fieldByName(QStringLiteral("NUMMER")).asString(), QString(),
                                       IBDS_Formulare->fieldByName(QStringLiteral("KLASSEN_NAME")).asString()});
        }
        for (IBDS_Gruppen->first(); !IBDS_Gruppen->eof(); IBDS_Gruppen->next()) {
            zeilen << _AppGuard_Zeile(QStringLiteral("G"),
                                      {IBDS_Gruppen->fieldByName(QStringLiteral("NUMMER")).asString(),
                                       IBDS_Gruppen->fieldByName(QStringLiteral("GRUPPEN_NAME")).asString(),
                                       flagAusTabelle(IBDS_Gruppen->fieldByName(QStringLiteral("GRUPPEN_DEFAULT")))});
        }
        for (IBDS_Rechte->first(); !IBDS_Rechte->eof(); IBDS_Rechte->next()) {
            const mv::db::DataSet& r = *IBDS_Rechte;
            zeilen << _AppGuard_Zeile(QStringLiteral("R"), {r.fieldByName(QStringLiteral("NUMMER")).asString(),
                                                            r.fieldByName(QStringLiteral("GRUPPEN_NR")).asString(),
                                                            r.fieldByName(QStringLiteral("FORMULAR_NR")).asString(),
                                                            r.fieldByName(QStringLiteral("KOMPONENTEN_NAME")).asString(),
                                                            r.fieldByName(QStringLiteral("RECHT")).asString()});
        }
        IBDS_AppGuardAlt->close();
        IBDS_AppGuardAlt->open();
        if (IBDS_AppGuardAlt->isEmpty())
            IBDS_AppGuardAlt->append();
        else {
            IBDS_AppGuardAlt->first();
            IBDS_AppGuardAlt->edit();
        }
        IBDS_AppGuardAlt->fieldByName(QStringLiteral("APPGUARDDATA")).setAsString(_AppGuard_Text(zeilen));
        IBDS_AppGuardAlt->post();
    } catch (...) {
        try {
            if (IBDS_AppGuardAlt->isEditing())
                IBDS_AppGuardAlt->cancel();
        } catch (const std::exception&) {
        }
        alleSchliessen();
        throw;
    }
    alleSchliessen();
    ta.festschreiben();
}

TErgebnis<> TdataAppGuard::_AppGuard_Tabellen_Leeren()
{
    if (!_dataGlobal)
        return TErgebnis<>::Fehler(QStringLiteral("Keine Datenbankverbindung."));
    try {
        datenbankSetzen();
        // all four are emptied, or none
        TransaktionsWaechter ta(IBTransTemp, TransaktionsBeginn::Neu);
        for (const QString& t : {QStringLiteral("appguard_gruppen"), QStringLiteral("appguard_user"),
                                 QStringLiteral("appguard_formulare"), QStringLiteral("appguard_rechte")}) {
            const TErgebnis<> r = _dataGlobal->_DatasetExec(IBTransTemp, QStringLiteral("delete from ") + t,
                                                           QStringLiteral("Problem beim Leeren von Tabelle ") + t);
            if (!r)
                return r;
        }
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Leeren der AppGuard-Tabellen"), e);
    }
}

TErgebnis<> TdataAppGuard::_Generator_Setzen(const QString& Tabelle, const QString& Generator)
{
    if (!_dataGlobal)
        return TErgebnis<>::Fehler(QStringLiteral("Keine Datenbankverbindung."));
    const QString meldung = QStringLiteral("Problem beim Setzen von Generator ") + Generator;
    try {
        if (!istSqlName(Tabelle) || !istSqlName(Generator))
            throw mv::db::Error(QStringLiteral("Ungültiger Tabellen- oder Generatorname"));
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransTemp, TransaktionsBeginn::Neu);
        qryMaxNummer->close();
        qryMaxNummer->setSql(QStringLiteral("select max(nummer) as MaxNr \nfrom ") + Tabelle);
        qryMaxNummer->open();
        const int maxNr = qryMaxNummer->isEmpty() ? 0 : qryMaxNummer->fieldByName(QStringLiteral("MAXNR")).asInteger();
        qryMaxNummer->close();
        const TErgebnis<> r = _dataGlobal->_DatasetExec(
            IBTransTemp, QStringLiteral("set generator ") + Generator + QStringLiteral(" to ") + QString::number(maxNr),
            meldung);
        if (!r)
            return r;
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        schliessen(qryMaxNummer);
        return TErgebnis<>::Fehler(meldung, e);
    }
}

TErgebnis<> TdataAppGuard::_AppGuard_Generatoren_Setzen()
{
    TErgebnis<> erstes;
    for (const auto& [tabelle, generator] :
         {std::pair{QStringLiteral("appguard_gruppen"), QStringLiteral("appguard_gruppen_nummer")},
          std::pair{QStringLiteral("appguard_user"), QStringLiteral("appguard_user_nummer")},
          std::pair{QStringLiteral("appguard_formulare"), QStringLiteral("appguard_formulare_nummer")},
          std::pair{QStringLiteral("appguard_rechte"), QStringLiteral("appguard_rechte_nummer")}}) {
        const TErgebnis<> r = _Generator_Setzen(tabelle, generator);
        if (!r && erstes)
            erstes = r;
    }
    return erstes;
}

TErgebnis<QList<TBenanntesErgebnis>> TdataAppGuard::_UebertrageAppGuardDaten()
{
    const TErgebnis<> geleert = _AppGuard_Tabellen_Leeren();
    if (!geleert)
        return TErgebnis<>::Fehler(
            QStringLiteral("Die AppGuard-Tabellen konnten nicht geleert werden. Der Vorgang wird abgebrochen."),
            geleert.Meldung() + QStringLiteral("\r\n") + geleert.Detail());
    QList<TBenanntesErgebnis> zeilenfehler;
    std::optional<mv::vcl::WaitCursor> warten(std::in_place);
    try {
        datenbankSetzen();
        QString text;
        {
            TransaktionsWaechter ta(IBTransTemp, TransaktionsBeginn::Neu);
            IBQry_AppGuardAlt->open();
            if (!IBQry_AppGuardAlt->isEmpty())
                text = IBQry_AppGuardAlt->fieldByName(QStringLiteral("APPGUARDDATA")).asString();
            IBQry_AppGuardAlt->close();
            ta.festschreiben();
        }

        for (const QString& zeile : _AppGuard_Zeilen(text)) {
            const QStringList felder = _AppGuard_Felder(zeile);
            TBenanntesErgebnis f;
            switch (_AppGuard_Satzart(item(felder, 0))) {
            case 1:
                f = {QStringLiteral("dataAppGuard._UebertrageAppGuard_UserDaten"), _UebertrageAppGuard_UserDaten(felder)};
                break;
            case 2:
                f = {QStringLiteral("dataAppGuard._UebertrageAppGuard_FormularDaten"),
                     _UebertrageAppGuard_FormularDaten(felder)};
                break;
            case 3:
                f = {QStringLiteral("dataAppGuard._UebertrageAppGuard_GruppenDaten"),
                     _UebertrageAppGuard_GruppenDaten(felder)};
                break;
            case 4:
                f = {QStringLiteral("dataAppGuard._UebertrageAppGuard_RechteDaten"),
                     _UebertrageAppGuard_RechteDaten(felder)};
                break;
            default:
                f = {QString(),
                     TErgebnis<>::Fehler(
                         QStringLiteral("Diese ApplicationGuard-Daten können nicht verarbeitet werden:\r\n\r\n")
                         + _AppGuard_Text(felder))};
                break;
            }
            if (!f.Ergebnis)
                zeilenfehler << f;
        }
        const TErgebnis<> generatoren = _AppGuard_Generatoren_Setzen();
        if (!generatoren)
            return TErgebnis<>::Fehler(QStringLiteral("Die AppGuard-Generatoren konnten nicht gesetzt werden."),
                                       QStringList{generatoren.Meldung(), generatoren.Detail(),
                                                   zeilenfehlerText(zeilenfehler)}
                                           .join(QStringLiteral("\r\n")));
    } catch (const std::exception& e) {
        schliessen(IBQry_AppGuardAlt);
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Übertragen der AppGuardRechte aus ursprünglichem System"), e);
    }
    return zeilenfehler;
}

TErgebnis<> TdataAppGuard::insertZeile(const QString& sql, const QVariantList& werte, const QStringList& namen,
                                       const QString& text, const QStringList& Felder)
{
    bool leer = true;
    for (const QString& f : Felder) {
        if (!f.trimmed().isEmpty()) {
            leer = false;
            break;
        }
    }
    if (leer)
        return {};
    try {
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransTemp, TransaktionsBeginn::Neu);
        IBSQL_Temp->setSql(sql);
        for (int i = 0; i < namen.size(); ++i)
            IBSQL_Temp->paramByName(namen[i]).setValue(werte[i]);
        IBSQL_Temp->execQuery();
        IBSQL_Temp->close();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(text + _AppGuard_Text(Felder), e);
    }
}

TErgebnis<> TdataAppGuard::_UebertrageAppGuard_UserDaten(const QStringList& Felder)
{
    const QString text = QStringLiteral("Fehler beim Übertragen der User in den neuen ApplicationGuard:\r\n");
    // The error report names the line without its password. In a line with
    // too many fields a "~" may have split the password into several fields,
    // so there every field after number and name is masked.
    const int soll = _AppGuard_Feldanzahl(QStringLiteral("U"));
    const qsizetype maskiertAb = Felder.size() - 1 > soll ? Felder.size() : 4;
    QStringList gezeigt = Felder;
    for (qsizetype i = 3; i < gezeigt.size() && i < maskiertAb; ++i) {
        if (!gezeigt[i].isEmpty())
            gezeigt[i] = QStringLiteral("********");
    }
    if (const TErgebnis<> r = zuVieleFelder(Felder, text, gezeigt); !r)
        return r;
    QVariantList werte;
    try {
        werte = {ganzzahl(item(Felder, 1), true),
                 item(Felder, 2),
                 item(Felder, 8),
                 _Kennwort_Speicherform(item(Felder, 3)),
                 ganzzahl(item(Felder, 4), false),
                 flagAusText(item(Felder, 5)),
                 flagAusText(item(Felder, 6)),
                 item(Felder, 7)};
    } catch (const std::exception& e) {
        bool leer = true;
        for (const QString& f : Felder)
            leer = leer && f.trimmed().isEmpty();
        if (!leer)
            return TErgebnis<>::Fehler(text + _AppGuard_Text(gezeigt), e);
        return {};
    }
    return insertZeile(QStringLiteral("insert into appguard_user (nummer, name_anrede, name_anmeldung, kennwort, gruppen_nr, "
                               "ag_program_aendern, ag_user_aendern, arbeitsverzeichnis) values (:nummer, "
                               ":name_anrede, :name_anmeldung, :kennwort, :gruppen_nr, :ag_program_aendern, "
                               ":ag_user_aendern, :arbeitsverzeichnis)"),
                werte,
                {QStringLiteral("nummer"), QStringLiteral("name_anrede"), QStringLiteral("name_anmeldung"),
                 QStringLiteral("kennwort"), QStringLiteral("gruppen_nr"), QStringLiteral("ag_program_aendern"),
                 QStringLiteral("ag_user_aendern"), QStringLiteral("arbeitsverzeichnis")},
                text, gezeigt);
}

TErgebnis<> TdataAppGuard::_UebertrageAppGuard_GruppenDaten(const QStringList& Felder)
{
    const QString text = QStringLiteral("Fehler beim Übertragen der Gruppen in den neuen ApplicationGuard:\r\n");
    if (const TErgebnis<> r = zuVieleFelder(Felder, text, Felder); !r)
        return r;
    QVariantList werte;
    try {
        werte = {ganzzahl(item(Felder, 1), true), item(Felder, 2), flagAusText(item(Felder, 3))};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(text + _AppGuard_Text(Felder), e);
    }
    return insertZeile(QStringLiteral("insert into appguard_gruppen (nummer, gruppen_name, gruppen_default) values "
                               "(:nummer, :gruppen_name, :gruppen_default)"),
                werte, {QStringLiteral("nummer"), QStringLiteral("gruppen_name"), QStringLiteral("gruppen_default")},
                text, Felder);
}

TErgebnis<> TdataAppGuard::_UebertrageAppGuard_FormularDaten(const QStringList& Felder)
{
    const QString text = QStringLiteral("Fehler beim Übertragen der Formulare in den neuen ApplicationGuard:\r\n");
    if (const TErgebnis<> r = zuVieleFelder(Felder, text, Felder); !r)
        return r;
    QVariantList werte;
    try {
        werte = {ganzzahl(item(Felder, 1), true), item(Felder, 2), item(Felder, 3)};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(text + _AppGuard_Text(Felder), e);
    }
    return insertZeile(QStringLiteral("insert into appguard_formulare (nummer, formular_name, klassen_name) values "
                               "(:nummer, :formular_name, :klassen_name)"),
                werte, {QStringLiteral("nummer"), QStringLiteral("formular_name"), QStringLiteral("klassen_name")},
                text, Felder);
}

TErgebnis<> TdataAppGuard::_UebertrageAppGuard_RechteDaten(const QStringList& Felder)
{
    const QString text = QStringLiteral("Fehler beim Übertragen der Rechte in den neuen ApplicationGuard:\r\n");
    if (const TErgebnis<> r = zuVieleFelder(Felder, text, Felder); !r)
        return r;
    QVariantList werte;
    try {
        werte = {ganzzahl(item(Felder, 1), true), ganzzahl(item(Felder, 2), false),
                 ganzzahl(item(Felder, 3), false), item(Felder, 4), ganzzahl(item(Felder, 5), false)};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(text + _AppGuard_Text(Felder), e);
    }
    return insertZeile(QStringLiteral("insert into appguard_rechte (nummer, gruppen_nr, formular_nr, komponenten_name, "
                               "recht) values (:nummer, :gruppen_nr, :formular_nr, :komponenten_name, :recht)"),
                werte,
                {QStringLiteral("nummer"), QStringLiteral("gruppen_nr"), QStringLiteral("formular_nr"),
                 QStringLiteral("komponenten_name"), QStringLiteral("recht")},
                text, Felder);
}

// --- run-time rights ----------------------------------------------------------------------

void TdataAppGuard::_Laufzeit_Rechte_Laden()
{
    kbmMemTbl_Laufzeit_Rechte.clear();
    schliessen(IBQry_Laufzeit_Rechte);
    datenbankSetzen();
    TransaktionsWaechter ta(IBTransLaufzeit, TransaktionsBeginn::Lesen);
    try {
        IBQry_Laufzeit_Rechte->paramByName(QStringLiteral("user_nummer")).setAsInteger(Anwender_Nummer);
        IBQry_Laufzeit_Rechte->open();
        int nummer = 0;
        for (IBQry_Laufzeit_Rechte->first(); !IBQry_Laufzeit_Rechte->eof(); IBQry_Laufzeit_Rechte->next()) {
            TLaufzeitRecht r;
            r.NUMMER = ++nummer;
            r.KLASSEN_NAME = IBQry_Laufzeit_Rechte->fieldByName(QStringLiteral("KLASSEN_NAME")).asString().trimmed().toUpper();
            r.KOMPONENTEN_NAME = IBQry_Laufzeit_Rechte->fieldByName(QStringLiteral("KOMPONENTEN_NAME")).asString();
            r.RECHT = IBQry_Laufzeit_Rechte->fieldByName(QStringLiteral("RECHT")).asInteger();
            kbmMemTbl_Laufzeit_Rechte.push_back(r);
        }
    } catch (...) {
        schliessen(IBQry_Laufzeit_Rechte);
        throw;
    }
    schliessen(IBQry_Laufzeit_Rechte);
    ta.festschreiben();
}

void TdataAppGuard::_AppGuard_Form_Einstellen(QObject*, QWidget* Form)
{
    if (!Form)
        return;
    const QString klasse = mv::vcl::componentClassName(Form).trimmed().toUpper();
    if (klasse.isEmpty())
        return;
    for (const TLaufzeitRecht& zeile : kbmMemTbl_Laufzeit_Rechte) {
        if (zeile.KLASSEN_NAME != klasse)
            continue;
        const QString& n = zeile.KOMPONENTEN_NAME;
        const int r = zeile.RECHT;
        if (!n.startsWith(QStringLiteral("<TS>")) && !n.contains(QStringLiteral("/S/"))) {
            if (QObject* k = mv::vcl::findComponentIn(Form, n))
                _AppGuard_Zugriff_Setzen(k, r);
            continue;
        }
        QStringList teile;
        if (n.startsWith(QStringLiteral("<TS>")))
            teile = n.mid(4).trimmed().split(QLatin1Char('.'));
        else {
            teile = n.trimmed().split(QStringLiteral("/S/"));
            if (teile.size() == 2)
                teile[1] = teile[1].section(QLatin1Char('~'), 0, 0);
        }
        if (teile.size() != 2)
            continue;
        const QString grid = teile[0].trimmed().toUpper();
        const QString feld = teile[1].trimmed().toUpper();
        if (grid.isEmpty() || feld.isEmpty())
            continue;
        if (r == 2)
            _AppGuard_Grid_Spalte_Entfernen(mv::vcl::findComponentIn(Form, grid), feld, true);
    }
}

TErgebnis<int> TdataAppGuard::_Get_Recht_Komponente(const QString& KomponentenName)
{
    int recht = 0;
    try {
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransSQL, TransaktionsBeginn::Neu);
        IBSQL->setSql(QStringLiteral("select first 1 ar.recht from appguard_rechte ar "
                                     "join appguard_user au on (au.gruppen_nr = ar.gruppen_nr) "
                                     "where upper(ar.komponenten_name) = upper(:KOMPONENTEN_NAME) "
                                     "and au.nummer = :USER_NUMMER"));
        IBSQL->paramByName(QStringLiteral("KOMPONENTEN_NAME")).setAsString(KomponentenName);
        IBSQL->paramByName(QStringLiteral("USER_NUMMER")).setAsInteger(Anwender_Nummer);
        IBSQL->execQuery();
        if (!IBSQL->eof()) {
            const int r = IBSQL->fieldByName(QStringLiteral("RECHT")).asInteger();
            if (r == 1 || r == 2)
                recht = r;
        }
        IBSQL->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        try {
            IBSQL->close();
        } catch (const std::exception&) {
        }
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Rechtes für ") + KomponentenName, e);
    }
    return recht;
}

TErgebnis<bool> TdataAppGuard::_User_GetSpracheFremd(int Nummer, QString& Sprache1, QString& Sprache2)
{
    Sprache1 = QStringLiteral("DE");
    Sprache2 = QStringLiteral("DE");
    bool ergebnis = false;
    try {
        datenbankSetzen();
        TransaktionsWaechter ta(IBTransTemp, TransaktionsBeginn::Lesen);
        IBQry_GetAppGuardUser_FremdSprachen->paramByName(QStringLiteral("NUMMER")).setAsInteger(Nummer);
        IBQry_GetAppGuardUser_FremdSprachen->open();
        if (!IBQry_GetAppGuardUser_FremdSprachen->isEmpty()) {
            ergebnis = true;
            Sprache1 = IBQry_GetAppGuardUser_FremdSprachen->fieldByName(QStringLiteral("SPRACHE_FREMD_1")).asString();
            Sprache2 = IBQry_GetAppGuardUser_FremdSprachen->fieldByName(QStringLiteral("SPRACHE_FREMD_2")).asString();
        }
        IBQry_GetAppGuardUser_FremdSprachen->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        schliessen(IBQry_GetAppGuardUser_FremdSprachen);
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Ermitteln der Einstellungen zur Fremdsprache des Anwenders (AppGuard)."), e);
    }
    return ergebnis;
}

TErgebnis<> TdataAppGuard::_Passwort_Aendern(const QString& AnmeldeName, const QString& Passwort)
{
    if (!_dataGlobal)
        return TErgebnis<>::Abgebrochen();
    return _dataGlobal->_DatasetExec(nullptr,
                              QStringLiteral("update appguard_user set kennwort = :KENNWORT "
                                             "where Name_Anmeldung = :NAME_ANMELDUNG"),
                              QStringLiteral("Problem beim Ändern des Passwortes."),
                              {{QStringLiteral("KENNWORT"), _Kennwort_Speicherform(Passwort)},
                               {QStringLiteral("NAME_ANMELDUNG"), AnmeldeName}});
}
