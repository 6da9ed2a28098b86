/*
 * Supplies the choice lists and chart colours for the controlling views. Fixed lists are filled in
 * the constructor as lines of display text, tab and code; departments, staff, cost centres, their
 * groups and deviation reasons are read from the database on first access and then kept in memory.
 * The loaders share ta_Temp and run their statements through lesen. Pick-list methods fetch a list
 * through its getter, which loads it if needed, and join the lines into one text. Static helpers
 * translate between display text and code, check codes and pick palette colours.
 */
#include "controlling/daten/datacontrolling.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// The "nothing chosen" row that the loaders put first when Strich is set. Its Nummer and Art keep
// their defaults, and Abteilung is "-" so that the department pick list gives "-" as its code as
// well.
TControllingEintrag strich()
{
    TControllingEintrag e;
    e.Text = QStringLiteral("-");
    e.Abteilung = QStringLiteral("-");
    e.Vorname = e.Nachname = QStringLiteral("-");
    return e;
}

// reads the rows of a statement in a short step of its own
template <class F>
void lesen(mv::db::Transaction* t, const QString& sql, F zeile)
{
    // The guard spans the whole read. The query is closed before festschreiben, so no cursor is
    // open when the step is committed, and an exception from zeile skips the commit call.
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto q = abfrage(t, sql);
    q->open();
    // The loop moves the query on by itself; zeile should only read fields of the current row,
    // since a next() of its own would skip rows.
    for (; !q->eof(); q->next())
        zeile(*q);
    q->close();
    ta.festschreiben();
}

QString feld(mv::db::Query& q, const char* name)
{
    return q.fieldByName(QLatin1String(name)).asString();
}

int zahl(mv::db::Query& q, const char* name)
{
    return q.fieldByName(QLatin1String(name)).asInteger();
}

// "Intern" gives "I n t e r n"
QString gesperrt(const QString& t)
{
    QString s;
    // A space in the text is spread as well, so "A B" comes out with three spaces between the
    // letters. The final trimmed() drops the space added after the last character.
    for (QChar c : t)
        s += c + QLatin1Char(' ');
    return s.trimmed();
}

struct Rgb {
    int r, g, b;
};

// Each table runs from dark to light in 16 steps. _Palette relies on this length and order to fade
// up and back down.
const Rgb kGruen[16] = {{44, 73, 33},    {52, 88, 39},    {61, 102, 47},   {69, 117, 53},   {78, 132, 60},  {86, 147, 66},
                        {95, 162, 72},   {103, 176, 79},  {116, 183, 94},  {129, 189, 108}, {141, 196, 123}, {154, 202, 138},
                        {167, 208, 153}, {180, 215, 168}, {192, 222, 182}, {205, 228, 197}};
const Rgb kRot[16] = {{73, 44, 33},    {88, 52, 39},    {102, 61, 47},   {117, 69, 53},   {132, 78, 60},  {147, 86, 66},
                      {160, 96, 73},   {175, 104, 80},  {182, 117, 95},  {188, 130, 109}, {196, 141, 123}, {202, 154, 138},
                      {208, 167, 153}, {215, 180, 168}, {222, 192, 182}, {228, 205, 197}};
const Rgb kGelb[16] = {{102, 102, 4},   {122, 122, 5},   {142, 142, 6},   {163, 163, 7},   {184, 184, 7},   {204, 204, 9},
                       {224, 224, 10},  {244, 244, 11},  {245, 245, 31},  {247, 247, 51},  {247, 247, 72},  {248, 248, 92},
                       {249, 249, 113}, {250, 250, 133}, {251, 251, 153}, {252, 252, 173}};

} // namespace

T_dataControlling::T_dataControlling(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataControlling"));
    ta_Temp = neueTransaktion(this, QStringLiteral("ta_Temp"));
    // Text before the tab is what the user sees, the part after it is the code. _Text_Zu_Code and
    // _Code_Pruefen split at the first tab, so a display text must not contain one.
    MonatsListe = {QStringLiteral("-\t-"),          QStringLiteral("Januar\tMON_JAN"),   QStringLiteral("Februar\tMON_FEB"),
                   QStringLiteral("März\tMON_MRZ"),    QStringLiteral("April\tMON_APR"),    QStringLiteral("Mai\tMON_MAI"),
                   QStringLiteral("Juni\tMON_JUN"),    QStringLiteral("Juli\tMON_JUL"),     QStringLiteral("August\tMON_AUG"),
                   QStringLiteral("September\tMON_SEP"), QStringLiteral("Oktober\tMON_OKT"), QStringLiteral("November\tMON_NOV"),
                   QStringLiteral("Dezember\tMON_DEZ")};
    KostenartListe = {QStringLiteral("Alle\tKOA_ALLE"), QStringLiteral("Einzelkosten\tKOA_EINZEL"),
                      QStringLiteral("Gemeinkosten\tKOA_GEMEIN")};
    // In the day, week, month and year codes the ending counts back from the current period: -0 is
    // the current one, -1 the one before. Quarters and half-years carry their own number instead,
    // as in AZR_Q_3.
    ZeitraumListe = {QStringLiteral("-\t-"),
                     QStringLiteral("Heute\tAZR_T_-0"),
                     QStringLiteral("Gestern\tAZR_T_-1"),
                     QStringLiteral("Vorgestern\tAZR_T_-2"),
                     QStringLiteral("Diese Woche\tAZR_W_-0"),
                     QStringLiteral("Letzte Woche\tAZR_W_-1"),
                     QStringLiteral("Vorletzte Woche\tAZR_W_-2"),
                     QStringLiteral("Diesen Monat\tAZR_M_-0"),
                     QStringLiteral("Letzten Monat\tAZR_M_-1"),
                     QStringLiteral("Vorletzten Monat\tAZR_M_-2"),
                     QStringLiteral("1. Quartal\tAZR_Q_1"),
                     QStringLiteral("2. Quartal\tAZR_Q_2"),
                     QStringLiteral("3. Quartal\tAZR_Q_3"),
                     QStringLiteral("4. Quartal\tAZR_Q_4"),
                     QStringLiteral("1. Halbjahr\tAZR_HJ_1"),
                     QStringLiteral("2. Halbjahr\tAZR_HJ_2"),
                     QStringLiteral("Dieses Jahr\tAZR_J_-0"),
                     QStringLiteral("Letztes Jahr\tAZR_J_-1")};
    UnternehmensbereichListe = {QStringLiteral("-\t-"), QStringLiteral("Abteilungen\tUB_ABTLG"),
                                QStringLiteral("Mitarbeiter\tUB_MITARB")};
    ZeitraumTypListe = {QStringLiteral("-\t-"), QStringLiteral("Auto\tZRT_AUTO"), QStringLiteral("Jahr\tZRT_JAHR"),
                        QStringLiteral("Monat\tZRT_MONAT"), QStringLiteral("Datum\tZRT_DATUM")};
    AbweichungsAnsichtListe = {QStringLiteral("Alles\tZABW_ANS_ALLES"), QStringLiteral("Abweichungen\tZABW_ANS_ABW"),
                               QStringLiteral("Überschreitungen\tZABW_ANS_UEBER"),
                               QStringLiteral("Unterschreitungen\tZABW_ANS_UNTER")};
    AuswertungsartListe = {QStringLiteral("Kompakt\tAUSW_KOMP"), QStringLiteral("Detailliert\tAUSW_DETAIL")};
    // The first instance becomes the global one; later instances leave it alone while it is set.
    if (!_dataControlling)
        _dataControlling = this;
}

T_dataControlling::~T_dataControlling()
{
    // Only the registered instance clears the pointer, so destroying a second one does not take
    // the global away from the first.
    if (_dataControlling == this)
        _dataControlling = nullptr;
    // Done in the destructor body, before QObject's own destructor deletes child objects.
    transaktionenAbschliessen({ta_Temp});
}

// Loads on first access, with the dash row at index 0. The returned reference is to the member
// itself, so a later _Abteilungen_Laden changes what the caller sees; positions taken from it hold
// only until then. The other list getters work the same way.
const QList<TControllingEintrag>& T_dataControlling::AbteilungListe()
{
    if (!m_abteilungenGeladen)
        _Abteilungen_Laden(true);
    return m_abteilungen;
}

const QList<TControllingEintrag>& T_dataControlling::PersonalListe()
{
    if (!m_personalGeladen)
        _Personal_Laden(true);
    return m_personal;
}

const QList<TControllingEintrag>& T_dataControlling::KostenstellenListe()
{
    if (!m_kostenstellenGeladen)
        _Kostenstellen_Laden(true);
    return m_kostenstellen;
}

const QList<TControllingEintrag>& T_dataControlling::KostenstellengruppenListe()
{
    if (!m_gruppenGeladen)
        _Kostenstellengruppen_Laden(true);
    return m_gruppen;
}

const QList<TControllingEintrag>& T_dataControlling::AbweichungsgruendeListe()
{
    if (!m_gruendeGeladen)
        _Abweichungsgruende_Laden(true);
    return m_gruende;
}

// Can also be called directly to read the table again; Strich then decides whether the dash row is
// there. The rows are collected in a local list and assigned after the read, so an exception
// leaves the former list and its flag as they were. The other loaders follow this pattern.
void T_dataControlling::_Abteilungen_Laden(bool Strich)
{
    QList<TControllingEintrag> l;
    if (Strich)
        l << strich();
    lesen(ta_Temp, QStringLiteral("select A.ABTEILUNG, A.ABTNR, A.NUMMER from ABTEIL A order by A.ABTEILUNG"),
          [&](mv::db::Query& q) {
              TControllingEintrag e;
              e.Text = feld(q, "ABTEILUNG");
              // The department's ABTNR is kept as text, apart from NUMMER; _PickList_Abteilungen
              // uses it as the code.
              e.Abteilung = feld(q, "ABTNR");
              e.Nummer = zahl(q, "NUMMER");
              l << e;
          });
    m_abteilungen = l;
    m_abteilungenGeladen = true;
}

void T_dataControlling::_Personal_Laden(bool Strich)
{
    QList<TControllingEintrag> l;
    if (Strich)
        l << strich();
    // The date condition also drops staff without an entry date, because in SQL a comparison with
    // NULL is not true.
    lesen(ta_Temp,
          QStringLiteral("select P.PERSNR, P.ABTNR, P.NACHNAME, P.VORNAME from PERSONAL P where P.EINTRITTSDATUM > "
                         "'01.01.1900' order by P.NACHNAME, P.VORNAME"),
          [&](mv::db::Query& q) {
              TControllingEintrag e;
              e.Vorname = feld(q, "VORNAME");
              e.Nachname = feld(q, "NACHNAME");
              // Last name first, matching the sort order of the statement.
              e.Text = e.Nachname + QLatin1Char(' ') + e.Vorname;
              e.Abteilung = feld(q, "ABTNR");
              e.Nummer = zahl(q, "PERSNR");
              l << e;
          });
    m_personal = l;
    m_personalGeladen = true;
}

void T_dataControlling::_Kostenstellen_Laden(bool Strich)
{
    QList<TControllingEintrag> l;
    if (Strich)
        l << strich();
    lesen(ta_Temp, QStringLiteral("select K.KOSTENSTNR, K.KOSTBEZ from KOSTENST K order by K.KOSTBEZ"),
          [&](mv::db::Query& q) {
              TControllingEintrag e;
              e.Text = feld(q, "KOSTBEZ");
              e.Nummer = zahl(q, "KOSTENSTNR");
              l << e;
          });
    m_kostenstellen = l;
    m_kostenstellenGeladen = true;
}

void T_dataControlling::_Kostenstellengruppen_Laden(bool Strich)
{
    QList<TControllingEintrag> l;
    if (Strich)
        l << strich();
    lesen(ta_Temp, QStringLiteral("select K.NUMMER, K.BEZEICHNUNG from KOSTENSTGRUPPE K order by K.BEZEICHNUNG"),
          [&](mv::db::Query& q) {
              TControllingEintrag e;
              e.Text = feld(q, "BEZEICHNUNG");
              e.Nummer = zahl(q, "NUMMER");
              l << e;
          });
    m_gruppen = l;
    m_gruppenGeladen = true;
}

void T_dataControlling::_Abweichungsgruende_Laden(bool Strich)
{
    QList<TControllingEintrag> l;
    if (Strich)
        l << strich();
    QString vorige;
    // The sort uses the trimmed, upper-cased ART, the same form as schluessel below. If the two
    // differed, a group could be split and its heading appear twice.
    lesen(ta_Temp,
          QStringLiteral("select ZG.NUMMER, ZG.GRUND, ZG.ART from ZEITABW_GRUENDE ZG order by upper(trim(ZG.ART)), ZG.GRUND"),
          [&](mv::db::Query& q) {
              const QString art = feld(q, "ART");
              const QString schluessel = art.trimmed().toUpper();
              // vorige starts empty, so rows with a blank ART that come first get no heading. The
              // heading takes its spelling from the first row of its group.
              if (schluessel != vorige) {
                  l << TControllingEintrag{};
                  TControllingEintrag kopf;
                  kopf.Text = gesperrt(art.trimmed());
                  l << kopf;
                  vorige = schluessel;
              }
              TControllingEintrag e;
              e.Text = feld(q, "GRUND");
              e.Nummer = zahl(q, "NUMMER");
              e.Art = art;
              l << e;
          });
    m_gruende = l;
    m_gruendeGeladen = true;
}

QString T_dataControlling::_ZeitraumTypen_Text(bool Strich) const
{
    // Works on a copy, so removing the dash line leaves ZeitraumTypListe unchanged.
    QStringList l = ZeitraumTypListe;
    if (!Strich)
        l.removeAll(QStringLiteral("-\t-"));
    return _Liste_Text(l);
}

// Modus 0 gives the row's position in the list as code, Modus 1 its Nummer; other values give an
// empty text. Positions count the dash, empty and heading rows too, so a Modus 0 code can be used
// directly as an index into the same list.
QString T_dataControlling::pickList(const QList<TControllingEintrag>& l, int Modus)
{
    QStringList z;
    for (int i = 0; i < l.size(); ++i) {
        if (Modus == 0)
            z << l.at(i).Text + QLatin1Char('\t') + QString::number(i);
        else if (Modus == 1)
            z << l.at(i).Text + QLatin1Char('\t') + QString::number(l.at(i).Nummer);
    }
    return _Liste_Text(z);
}

QString T_dataControlling::_PickList_Personal(int Modus)
{
    return pickList(PersonalListe(), Modus);
}

QString T_dataControlling::_PickList_Kostenstellen(int Modus)
{
    return pickList(KostenstellenListe(), Modus);
}

QString T_dataControlling::_PickList_Kostenstellengruppen(int Modus)
{
    return pickList(KostenstellengruppenListe(), Modus);
}

QString T_dataControlling::_PickList_Abweichungsgruende(int Modus)
{
    return pickList(AbweichungsgruendeListe(), Modus);
}

// Takes no Modus, since departments are identified by their ABTNR text rather than by position or
// number.
QString T_dataControlling::_PickList_Abteilungen()
{
    QStringList z;
    for (const TControllingEintrag& e : AbteilungListe())
        z << e.Text + QLatin1Char('\t') + e.Abteilung;
    return _Liste_Text(z);
}

// Ignores case in the display text: "januar" with MonatsListe gives "MON_JAN". A text that is not
// found comes back in lower case, so a result is not necessarily a code of the list.
QString T_dataControlling::_Text_Zu_Code(const QStringList& Liste, const QString& Text)
{
    for (const QString& zeile : Liste) {
        const qsizetype tab = zeile.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        if (zeile.left(tab).compare(Text, Qt::CaseInsensitive) == 0)
            return zeile.mid(tab + 1);
    }
    return Text.toLower();
}

// Returns the trimmed code if the list has it, otherwise an empty string. Case matters here: "
// MON_JAN " gives "MON_JAN", while "mon_jan" gives nothing.
QString T_dataControlling::_Code_Pruefen(const QStringList& Liste, const QString& Code)
{
    const QString c = Code.trimmed();
    for (const QString& zeile : Liste) {
        const qsizetype tab = zeile.indexOf(QLatin1Char('\t'));
        if (tab >= 0 && zeile.mid(tab + 1) == c)
            return c;
    }
    return QString();
}

QString T_dataControlling::_Liste_Text(const QStringList& Liste)
{
    return Liste.join(QStringLiteral("\r\n"));
}

// Any palette value other than Gruen and Rot gives yellow. Negative indexes count as 0, larger
// ones wrap at kFarben.
QColor T_dataControlling::_Palette(TControllingPalette Palette, int Index)
{
    const Rgb* t = Palette == TControllingPalette::Gruen ? kGruen : Palette == TControllingPalette::Rot ? kRot : kGelb;
    int i = Index < 0 ? 0 : Index % kFarben;
    // Runs back through the table after its end, without repeating the lightest colour: 15 gives
    // 15, 16 gives 14, 17 gives 13. Since 30 already gives 0, kFarben must not exceed 31, or the
    // index would turn negative.
    if (i >= 16)
        i = 14 - (i - 16);
    return QColor(t[i].r, t[i].g, t[i].b);
}

// Steps to the next index and returns to 0 after kFarben - 1, the same cycle length that _Palette
// wraps at.
int T_dataControlling::_Palette_Weiter(int Index)
{
    return Index + 1 > kFarben - 1 ? 0 : Index + 1;
}
