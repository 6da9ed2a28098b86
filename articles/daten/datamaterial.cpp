// The material service: single values, prices and values, weights and
// format values, parts per format, existence, copies and the group list.
// Remnants are in materialrest.cpp.
#include "articles/daten/datamaterial.h"
#include "articles/daten/ergebniswerte.h"

#include <cmath>

#include <QDateTime>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using namespace datenzugriff;

namespace {

// half away from zero
double rundenKaufmaennisch(double wert, int stellen)
{
    // The half is added with the sign of the value before cutting off: 0.125 at two places becomes
    // 12.5, then 13, then 0.13, and -0.125 becomes -0.13.
    const double f = std::pow(10.0, stellen);
    return std::trunc(wert * f + (wert < 0 ? -0.5 : 0.5)) / f;
}

// half to even
double rundenGerade(double wert, int stellen)
{
    // std::nearbyint follows the current floating point rounding mode, which is half to even by
    // default: 0.125 at two places gives 0.12, and 2.5 at none gives 2.
    const double f = std::pow(10.0, stellen);
    return std::nearbyint(wert * f) / f;
}

} // namespace

// Sets up two transactions: ta_Exec carries the execProc calls and the writes, ta_View the queries
// for prices, notes, format values and groups. The first instance created becomes _dataMaterial.
T_dataMaterial::T_dataMaterial(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataMaterial"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    sprcMATSTAMM_NEXTMATERIALNR = new mv::db::StoredProcedure(this);
    sprcMATSTAMM_NEXTMATERIALNR->setObjectName(QStringLiteral("sprcMATSTAMM_NEXTMATERIALNR"));
    sprcMATSTAMM_NEXTMATERIALNR->setStoredProcName(QStringLiteral("MATSTAMM_NEXTMATERIALNR"));
    sprcMATSTAMM_NEXTMATERIALNR->setTransaction(ta_Exec);
    qryMaterialgruppenAuswahl = new mv::db::Query(this);
    qryMaterialgruppenAuswahl->setObjectName(QStringLiteral("qryMaterialgruppenAuswahl"));
    qryMaterialgruppenAuswahl->setSql(QStringLiteral(
        "Select NUMMER, BEZEICHNUNG, OBERNUMMER From MATGRUPP Where NUMMER > 0 Order By Upper(BEZEICHNUNG)"));
    qryMatGetEKPreis = new mv::db::Query(this);
    qryMatGetEKPreis->setObjectName(QStringLiteral("qryMatGetEKPreis"));
    qryMatGetEKPreis->setSql(QStringLiteral("select * from Mat_Get_EKPreis(:iMaterialNr,:fMenge,:iLiefNr)"));
    // Database and transaction are assigned just before each opening, so the queries can be
    // created here without a connection and later follow whatever ta_View is bound to. The hook
    // keeps plain pointers, which is sound because each query is a child of this object.
    for (mv::db::Query* q : {qryMaterialgruppenAuswahl, qryMatGetEKPreis})
        q->beforeOpen = [this, q](mv::db::DataSet&) {
            gebunden(ta_View);
            q->setDatabase(ta_View->defaultDatabase());
            q->setTransaction(ta_View);
        };
    if (!_dataMaterial)
        _dataMaterial = this;
}

T_dataMaterial::~T_dataMaterial()
{
    // A further instance must not clear the pointer of the one that is registered.
    if (_dataMaterial == this)
        _dataMaterial = nullptr;
    transaktionenAbschliessen({ta_Exec, ta_View});
}

// Common route of the getters that need just one output of a procedure. The value comes back as a
// QVariant, which the caller turns into its own type with alsZahl or alsGanzzahl; the message is
// used when the call fails.
TErgebnis<QVariant> T_dataMaterial::exec(const QString& prozedurName, const QVariantMap& eingaben,
                                         const QString& ausgabe, const QString& meldung)
{
    return prozedurAusgabe(ta_Exec, prozedurName, eingaben, ausgabe, meldung);
}

TErgebnis<double> T_dataMaterial::_MAT_GET_MINBESTAND(int MaterialNr)
{
    return alsZahl(exec(QStringLiteral("MAT_GET_MINBESTAND"), {{QStringLiteral("MATERIALNR"), MaterialNr}},
                        QStringLiteral("ANZAHL"),
                        QStringLiteral("Fehler beim Ermitteln des Mindestbestandes des Materials: ")
                            + QString::number(MaterialNr)));
}

// Pattern of the methods that call a procedure directly: open a guard with a new transaction, run,
// read the output, then commit. An exception on the way skips the commit and is turned into a
// Fehler with the material number.
TErgebnis<double> T_dataMaterial::_Mat_Get_Materialwert(int MaterialNr, double TeileProFormat, double EkPreis)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("MAT_GET_MATERIALWERT"),
                          {{QStringLiteral("MATERIALNR"), MaterialNr},
                           {QStringLiteral("TEILEPROFORMAT"), TeileProFormat},
                           {QStringLiteral("EKPREIS"), EkPreis}});
        p->execProc();
        // The local variable hides the helper function wert inside this block; a query through
        // that helper would need another variable name here.
        const double wert = p->paramByName(QStringLiteral("WERT")).asDouble();
        ta.festschreiben();
        return wert;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Materialwertes von Material ")
                                       + QString::number(MaterialNr) + QLatin1Char('.'),
                                   e);
    }
}

QString T_dataMaterial::_Mat_Get_Bezeichnung(int MaterialNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("MAT_GET_BEZEICHNUNG"), {{QStringLiteral("MATERIALNR"), MaterialNr}});
        p->execProc();
        const QString text = p->paramByName(QStringLiteral("BEZEICHNUNG")).asString();
        ta.festschreiben();
        return text;
    } catch (const std::exception&) {
        // The failure is swallowed on purpose of the signature, which has no room for an error: an
        // empty text can mean a failed call as well as a material without a name.
        return QString();
    }
}

// Hands back four values through references. They are reset only after the query has opened, so
// after a Fehler they may still hold what the caller had in them; the result must be checked
// before they are used.
TErgebnis<> T_dataMaterial::_Mat_Get_EKPreis(int MaterialNr, int LiefNr, double Menge, double& Preis, double& Prozent,
                                             double& PreisMenge, QString& Bestelltext)
{
    const QString meldung = QStringLiteral("Problem beim Ermitteln der EK-Preise von Material ") + QString::number(MaterialNr);
    try {
        // A successful call leaves the query open, so it is closed here before new parameters are
        // set.
        qryMatGetEKPreis->close();
        gebunden(ta_View);
        qryMatGetEKPreis->paramByName(QStringLiteral("iMaterialNr")).setAsInteger(MaterialNr);
        qryMatGetEKPreis->paramByName(QStringLiteral("fMenge")).setAsDouble(Menge);
        qryMatGetEKPreis->paramByName(QStringLiteral("iLiefNr")).setAsInteger(LiefNr);
        qryMatGetEKPreis->open();
        // Defaults for the case that the procedure returns no row: price and percentage 0, price
        // quantity 1, no order text. This case still counts as success.
        Preis = 0;
        Prozent = 0;
        PreisMenge = 1;
        Bestelltext.clear();
        if (!qryMatGetEKPreis->isEmpty()) {
            // If the procedure returns several rows, only the last one counts.
            qryMatGetEKPreis->last();
            Preis = qryMatGetEKPreis->fieldByName(QStringLiteral("FPREIS")).asDouble();
            Prozent = qryMatGetEKPreis->fieldByName(QStringLiteral("FPROZENT")).asDouble();
            PreisMenge = qryMatGetEKPreis->fieldByName(QStringLiteral("FPREISMENGE")).asDouble();
            Bestelltext = qryMatGetEKPreis->fieldByName(QStringLiteral("CBESTELLTEXT")).asString();
            // Keeps a price quantity of 0 away from callers, who can therefore divide by it.
            if (PreisMenge == 0)
                PreisMenge = 1;
        }
        return {};
    } catch (const std::exception& e) {
        qryMatGetEKPreis->close();
        return TErgebnis<>::Fehler(meldung, e);
    }
}

TErgebnis<double> T_dataMaterial::_Mat_Get_KalkEkPreis(int MaterialNr)
{
    return alsZahl(exec(QStringLiteral("MAT_GET_KALKEKPREIS"), {{QStringLiteral("IMATERIALNR"), MaterialNr}},
                        QStringLiteral("FKALKEKPREIS"),
                        QStringLiteral("Problem beim Ermitteln von kalkulierten EK-Preis für ") + QString::number(MaterialNr)));
}

TErgebnis<int> T_dataMaterial::_MAT_GET_MEHNR(const QString& MaterialNr)
{
    return alsGanzzahl(exec(QStringLiteral("MAT_GET_MEHNR"), {{QStringLiteral("MATNR"), MaterialNr}}, QStringLiteral("MEHNR"),
                            QStringLiteral("Fehler beim Ermitteln der MEHNR des Materials: ") + MaterialNr));
}

TErgebnis<int> T_dataMaterial::_MAT_GET_BESTELLMEHNR(const QString& MaterialNr)
{
    return alsGanzzahl(exec(QStringLiteral("MAT_GET_BESTELLMEHNR"), {{QStringLiteral("MATNR"), MaterialNr}},
                            QStringLiteral("MEHNR"),
                            QStringLiteral("Fehler beim Ermitteln der Bestell-MEHNR des Materials: ") + MaterialNr));
}

TErgebnis<QString> T_dataMaterial::_Mat_Get_BestellMEH_Text(const QString& MaterialNr)
{
    const TErgebnis<int> nr = _MAT_GET_BESTELLMEHNR(MaterialNr);
    if (!nr)
        return nr;
    // A unit number of 0 or below means that no unit is set. That is a success with an empty text,
    // unlike the failed lookup above, which is passed on as an error.
    if (*nr <= 0)
        return QString();
    return _dataGlobal->_GLOB_GET_MEHBEZ(*nr);
}

TErgebnis<double> T_dataMaterial::_Mat_Get_Best_ME_Faktor(const QString& MaterialNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("MAT_GET_BEST_ME_FAKTOR"), {{QStringLiteral("MATNR"), MaterialNr}});
        p->execProc();
        const double f = p->paramByName(QStringLiteral("FAKTOR")).asDouble();
        ta.festschreiben();
        return f;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Bestellmengeneinheits-Faktors von Material '")
                                       + MaterialNr + QLatin1Char('\''),
                                   e);
    }
}

TErgebnis<double> T_dataMaterial::_FERT_GET_MATERIALKOSTEN_SOLL(int AuftragNr, int AufPos)
{
    // The output is called FWERT here but WERT in _FERT_GET_MATERIALKOSTEN_IST. These names belong
    // to the procedures, so the two calls cannot simply be made alike.
    return alsZahl(exec(QStringLiteral("FERT_GET_MATERIALKOSTEN_SOLL"),
                        {{QStringLiteral("IAUFTRAGNR"), AuftragNr}, {QStringLiteral("IAUFPOS"), AufPos}},
                        QStringLiteral("FWERT"), QStringLiteral("Fehler beim Ermitteln von Soll-Materialkosten!")));
}

TErgebnis<double> T_dataMaterial::_FERT_GET_MATERIALKOSTEN_IST(int AuftragNr, int AufPos)
{
    return alsZahl(exec(QStringLiteral("FERT_GET_MATERIALKOSTEN_IST"),
                        {{QStringLiteral("IAUFTRAGNR"), AuftragNr}, {QStringLiteral("IAUFPOS"), AufPos}},
                        QStringLiteral("WERT"), QStringLiteral("Fehler beim Ermitteln von Ist-Materialkosten!")));
}

TErgebnis<double> T_dataMaterial::_MAT_GET_GEWICHT(const QString& MaterialNr)
{
    return alsZahl(exec(QStringLiteral("MAT_GET_GEWICHT"), {{QStringLiteral("MATNR"), MaterialNr}},
                        QStringLiteral("FGEWICHT"),
                        QStringLiteral("Fehler beim Ermitteln des Gewichts des Materials: ") + MaterialNr));
}

// The calculation itself is done by the database procedure; this method only passes the values on.
// They are bound by name, so the order of the map, which differs from the parameter list, does not
// matter, but the names must match the procedure's.
TErgebnis<double> T_dataMaterial::_Mat_rechne_Wert(int MengenEinheitMat, int MengenEinheitPreis, double X, double Y, double Z,
                                        double Preis, double MengeMat, double PreisMenge, double Faktor,
                                        double MgkZuschlag)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("MAT_RECHNE_WERT"),
                          {{QStringLiteral("DMASS_X"), X},
                           {QStringLiteral("DMASS_Y"), Y},
                           {QStringLiteral("DMASS_Z"), Z},
                           {QStringLiteral("DPREIS"), Preis},
                           {QStringLiteral("DMENGE_MAT"), MengeMat},
                           {QStringLiteral("DPREISMENGE"), PreisMenge},
                           {QStringLiteral("DFAKTOR"), Faktor},
                           {QStringLiteral("DMGK_ZUSCHLAG"), MgkZuschlag},
                           {QStringLiteral("IMENGENEINHEIT_MAT"), MengenEinheitMat},
                           {QStringLiteral("IMENGENEINHEIT_PREIS"), MengenEinheitPreis}});
        p->execProc();
        const double wert = p->paramByName(QStringLiteral("RMATERIALWERT")).asDouble();
        ta.festschreiben();
        return wert;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Materialwertes des Materials "), e);
    }
}

// Counts how many parts of L by W fit on a material's format, trying both orientations and keeping
// the better one. A format of 2000 by 1000 and a part of 300 by 400 give 6 * 2 = 12 lengthwise and
// 5 * 3 = 15 turned, so the answer is 15.
TErgebnis<double> T_dataMaterial::_Teile_Pro_Format(int MaterialNr, double L, double W)
{
    // Without a material, one part per format is assumed. The same answer is given below when the
    // number finds no row.
    if (MaterialNr <= 0)
        return 1.0;
    double fx = 0, fy = 0, kx = 0, ky = 0;
    bool gefunden = false;
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Ermitteln der Formatwerte."),
        [&] {
            auto q = abfrage(ta_View,
                             QStringLiteral("select m.FORMATX, m.FORMATY, m.KALKMASSX, m.KALKMASSY from MATSTAMM m where "
                                            "m.MATERIALNR = :MATERIALNR"),
                             {{QStringLiteral("MATERIALNR"), MaterialNr}});
            q->open();
            // The flag separates a missing material from one whose measurements are all 0. The
            // values are copied because the query ends with the lambda.
            gefunden = !q->eof();
            if (gefunden) {
                fx = q->field(0).asDouble();
                fy = q->field(1).asDouble();
                kx = q->field(2).asDouble();
                ky = q->field(3).asDouble();
            }
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!gelesen)
        return gelesen;
    if (!gefunden)
        return 1.0;
    double anzX = 1, anzY = 1;
    auto zaehlen = [&](double laengs, double quer) {
        if (fx > 0 && laengs > 0)
            anzX = fx / laengs;
        // The calculation measurements KALKMASSX and KALKMASSY take precedence when they are set,
        // so these tests must come after those for the format measurements.
        if (kx > 0 && laengs > 0)
            anzX = kx / laengs;
        if (fy > 0 && quer > 0)
            anzY = fy / quer;
        if (ky > 0 && quer > 0)
            anzY = ky / quer;
        // Each direction is cut to whole parts before multiplying, since remainders of the two
        // directions cannot be joined to a part: 6.67 by 2.5 counts as 12 and not as 16.
        return std::trunc(anzX) * std::trunc(anzY);
    };
    const double a = zaehlen(L, W);
    const double b = zaehlen(W, L);
    double ergebnis = rundenGerade(b > a ? b : a, 0);
    // With a calculation length the count so far covers only that length and is scaled to the
    // whole format: 6 parts on 1000 become 12 on a FORMATX of 2000. The result is not rounded
    // again, so 5 parts on 1000 become 12.5 on 2500.
    if (kx > 0)
        ergebnis = ergebnis / kx * fx;
    return ergebnis;
}

TErgebnis<int> T_dataMaterial::_GetWPZ_Status(int MaterialNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_View, QStringLiteral("select m.wpz_status from matstamm m where m.materialnr =:materialnr"),
                                {{QStringLiteral("materialnr"), MaterialNr}});
        ta.festschreiben();
        // An invalid QVariant converts to 0, so a number without a row gives the same answer as
        // status 0.
        return v.toInt();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des WPZ-Status für Material: ")
                                       + QString::number(MaterialNr) + QStringLiteral("\r\n") + fehlerText(e),
                                   e);
    }
}

TErgebnis<double> T_dataMaterial::_Mat_Get_Formatwert_Ohne_MGK(int MaterialNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("MAT_GET_FORMATWERT_OHNE_MGK"),
                          {{QStringLiteral("I_IMATERIALNR"), MaterialNr}});
        p->execProc();
        const double wert = p->paramByName(QStringLiteral("O_DFORMATWERT_OHNE_MGK")).asDouble();
        ta.festschreiben();
        return wert;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Material-Formatwertes ohne MGK."), e);
    }
}

TErgebnis<double> T_dataMaterial::_Mat_Get_Formatwert_Ohne_MGK_Text(const QString& MaterialNr)
{
    // An empty number is a normal case and gives the value 0 without asking the database.
    if (MaterialNr.trimmed().isEmpty())
        return 0.0;
    bool ok = false;
    const int nr = MaterialNr.trimmed().toInt(&ok);
    // Text that is not a whole number, such as "12a", or that exceeds the int range is passed on
    // as material 0.
    return _Mat_Get_Formatwert_Ohne_MGK(ok ? nr : 0);
}

TErgebnis<QString> T_dataMaterial::_Get_Zusatzinfo(int MaterialNr)
{
    QString text;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View),
        QStringLiteral("Die Zusatzinfo des Materials ") + QString::number(MaterialNr)
            + QStringLiteral(" konnte nicht ermittelt werden."),
        [&] {
            auto q = abfrage(ta_View, QStringLiteral("Select ZUSATZINFO from Matstamm where MATERIALNR = :MATERIALNR"),
                             {{QStringLiteral("MATERIALNR"), MaterialNr}});
            q->open();
            // A material that does not exist gives an empty text, just like one without a note;
            // only a database error makes the call fail.
            text = q->eof() ? QString() : q->field(0).asString().trimmed();
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return text;
}

// Returns the subgroups as comma-separated text in the form an SQL "in (...)" list takes. Groups 4
// and 7 give "-1, 4, 7".
TErgebnis<QString> T_dataMaterial::_Matgruppe_Untergruppen_Liste(int GruppenNr)
{
    // The leading -1 keeps the list from being empty, which SQL would not accept between the
    // brackets, and spares the loop a special case for the first comma.
    QString liste = QStringLiteral("-1");
    try {
        gebunden(ta_View);
        transaktionErneuern(ta_View);
        auto q = abfrage(ta_View, QStringLiteral("Select OI_MATERIALGRUPPE From MATGRUPPE_GET_UNTERGRUPPEN(:II_MATERIALGRUPPE)"),
                         {{QStringLiteral("II_MATERIALGRUPPE"), GruppenNr}});
        q->open();
        for (; !q->eof(); q->next())
            liste += QStringLiteral(", ") + QString::number(q->field(0).asInteger());
        q->close();
        // Committed only after the loop, because the rows are read through this transaction.
        transaktionFestschreiben(ta_View);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Untergruppen der Materialgruppe."), e);
    }
    return liste;
}

// Lengths X and Y are divided by 1000, while Z enters as it is: 2000 by 500 by 2 at 7.85 gives 2 *
// 0.5 * 2 * 7.85 = 15.7. The last parameter has no name and does not influence the result.
double T_dataMaterial::_Mat_Gewicht_Berechnen(double X, double Y, double Z, double SpezGewicht, double)
{
    if (SpezGewicht <= 0)
        return 0;
    // A measurement of 0 counts as not given and is replaced by a neutral value: 1000 for X and Y,
    // 1 for Z, each of which multiplies by 1. Only exactly 0 is replaced here.
    if (X == 0)
        X = 1000;
    if (Y == 0)
        Y = 1000;
    if (Z == 0)
        Z = 1;
    return X / 1000 * Y / 1000 * Z * SpezGewicht;
}

double T_dataMaterial::_Mat_Formatpreis_Berechnen(double X, double Y, double Z, double Preis, double PreisMenge,
                                                  double Faktor)
{
    // Missing measurements, including negative ones, are replaced by values that act as factor 1.
    // The price quantity needs the same treatment because it is a divisor. Faktor has no default,
    // so 0 makes the whole price 0.
    if (X <= 0)
        X = 1000;
    if (Y <= 0)
        Y = 1000;
    if (Z <= 0)
        Z = 1;
    if (PreisMenge <= 0)
        PreisMenge = 1;
    // 2000 by 1000 with Z 1, factor 1 and a price of 12.5 per 100 gives 2 * 1 * 1 * 12.5 / 100 =
    // 0.25. Halves of a cent are rounded away from zero.
    return rundenKaufmaennisch(X / 1000 * Y / 1000 * Z * Faktor * Preis / PreisMenge, 2);
}

// Has no handler of its own, so a database error leaves as an exception. _Mat_Make_Kopie catches
// it in its own try block, while _Material_Pruefen lets it through to its caller.
bool T_dataMaterial::_Material_Vorhanden(int MaterialNr)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    // The helper's answer is tested for validity and not for its value, so material number 0 would
    // also be recognised if it had a row.
    const bool gefunden = wert(ta_Exec, QStringLiteral("select m.MATERIALNR from MATSTAMM m where m.MATERIALNR = :iMaterialNr"),
                               {{QStringLiteral("iMaterialNr"), MaterialNr}})
                              .isValid();
    ta.festschreiben();
    return gefunden;
}

TErgebnis<> T_dataMaterial::_Material_Pruefen(int MaterialNr)
{
    if (_Material_Vorhanden(MaterialNr))
        return {};
    return TErgebnis<>::Abgelehnt(QStringLiteral("Das Material mit der Materialnummer ") + QString::number(MaterialNr)
                                  + QStringLiteral(" konnte nicht ermittelt werden."));
}

TErgebnis<> T_dataMaterial::_Material_Pruefen_Text(const QString& MaterialNr)
{
    bool ok = false;
    const int nr = MaterialNr.trimmed().toInt(&ok);
    // Text that cannot be read as a number is checked as material 0, and a refusal then names 0 in
    // its message.
    return _Material_Pruefen(ok ? nr : 0);
}

// A result above 0 is the number of the copy. Refusals come back as Abgelehnt and database errors
// as Fehler, but a copy that the procedure did not make is a successful result with the value -1,
// so callers have to test the number as well.
TErgebnis<int> T_dataMaterial::_Mat_Make_Kopie(int AltNr, int NeuNr)
{
    try {
        // Both existence checks come before the guard below, because _Material_Vorhanden begins
        // and commits its own transaction on the same ta_Exec.
        if (!_Material_Vorhanden(AltNr))
            return TErgebnis<>::Abgelehnt(QStringLiteral("Das zu kopierende Material existiert nicht oder nicht mehr."));
        // A new number of 0 or below is not checked but handed to the procedure as it is; the
        // number actually used is read from its output.
        if (NeuNr > 0 && _Material_Vorhanden(NeuNr))
            return TErgebnis<>::Abgelehnt(QStringLiteral("Das Material mit der Nummer ") + QString::number(NeuNr)
                                          + QStringLiteral(" existiert bereits.\r\nBitte gegebenenfalls eine andere "
                                                           "Materialnummer\r\nfür die Kopie verwenden."));
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("MATERIAL_KOPIEREN"),
                          {{QStringLiteral("I_IMATERIALNR_ALT"), AltNr},
                           {QStringLiteral("I_IMATERIALNR_NEU"), NeuNr},
                           {QStringLiteral("I_CBENUTZER"), Anmeldename}});
        p->execProc();
        const int ergebnis = p->paramByName(QStringLiteral("O_CMATERIAL_KOPIERT")).asString() == QLatin1String("J")
                                 ? p->paramByName(QStringLiteral("O_IMATERIALNR_NEU")).asInteger()
                                 : -1;
        // The change is announced to the guard before the commit, and only when a copy exists, so
        // nothing is announced for a procedure that reported no success.
        if (ergebnis > 0)
            ta.melden(aenderung::Material{ergebnis}, TAenderung::Neu);
        ta.festschreiben();
        return ergebnis;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Kopieren des Materials."), e);
    }
}

TErgebnis<> T_dataMaterial::_Material_Anlegen(int MaterialNr)
{
    // The values are gathered before the insert's transaction begins. The user name is cut to 40
    // characters, and without _dataGlobal the DMS group is 0.
    const QVariantMap w{{QStringLiteral("NR"), MaterialNr},
                        {QStringLiteral("DMS"), _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0},
                        {QStringLiteral("BENUTZER"), Anmeldename.left(40)},
                        {QStringLiteral("HEUTE"), QDateTime::currentDateTime()}};
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Anlegen des Materials."),
        [&] {
            // This inner guard works on the transaction that the surrounding call has begun, and
            // is needed to announce the change. If the insert throws, neither the announcement nor
            // the commit is reached.
            TransaktionsWaechter ta(ta_Exec);
            // Price unit and order quantity factor start at 1, so they leave calculations
            // unchanged until real values are entered. The number is not checked beforehand;
            // _Material_Vorhanden is there for callers who need to know.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into MATSTAMM (MATERIALNR, KONSIGNATIONSLAGER, PREISEINH, FAKTOR_BESTME, "
                                      "DMS_GRUPPE_NR, DISPONIEREN_IM_AUFTRAG, AKTIV, BENUTZER, ERFASSUNGSDATUM) values "
                                      "(:NR, 'N', 1, 1, :DMS, 'J', 'J', :BENUTZER, :HEUTE)"),
                       w);
            ta.melden(aenderung::Material{MaterialNr}, TAenderung::Neu);
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<> T_dataMaterial::_Material_Loeschen(int MaterialNr)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Löschen des Materials."),
        [&] {
            TransaktionsWaechter ta(ta_Exec);
            // A number without a row deletes nothing, which SQL does not treat as an error, so the
            // deletion is announced and committed in that case too.
            ausfuehren(ta_Exec, QStringLiteral("delete from MATSTAMM where MATERIALNR = :iMaterialNr"),
                       {{QStringLiteral("iMaterialNr"), MaterialNr}});
            ta.melden(aenderung::Material{MaterialNr}, TAenderung::Geloescht);
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
