// TVcGantt: nodes, design objects and geometry (drawing and the mouse in
// gantt_zeichnen.cpp).
#include "components/gantt/gantt.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct GanttSkala {
    const char* name;
    double pixelProMinute;
};

// the six time scales and their width at zoom 100
const GanttSkala kGanttSkalen[] = {{"Tage", 0.1},   {"6Stunden", 0.25}, {"1Stunde", 1.0},
                                   {"Minuten", 4.0}, {"Woche", 0.02},    {"Quartal", 0.004}};

// Whole minutes, cut towards zero: 90 seconds count as 1. The result is negative when bis lies
// before von, and 0 when one of them is invalid.
qint64 ganttMinuten(const QDateTime& von, const QDateTime& bis)
{
    return von.secsTo(bis) / 60;
}

} // namespace

// --- node -------------------------------------------------------------------------

QString TGanttKnoten::Feld(int Index) const
{
    // An index outside the record, also the -1 of a field the design leaves unset, reads as empty
    // text, so callers need no check of their own.
    return Index >= 0 && Index < m_felder.size() ? m_felder.at(Index) : QString();
}

void TGanttKnoten::FeldSetzen(int Index, const QString& Wert)
{
    // Ignores the -1 of an unset design field; an index past the end lengthens the record with
    // empty fields first.
    if (Index < 0)
        return;
    while (m_felder.size() <= Index)
        m_felder << QString();
    m_felder[Index] = Wert;
}

// --- calendar -------------------------------------------------------------------------

void TGanttKalender::Tag_Leeren(const QString& Profil, const QTime& Von, const QTime& Bis)
{
    // Creates the profile when it is new. Only intervals lying wholly inside the span go: clearing
    // 08:00 to 12:00 keeps one from 07:00 to 09:00. A profile left without intervals makes its
    // days non-working, unlike a day without a profile.
    QList<Intervall>& l = m_profile[Profil];
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Intervall& i) { return i.Von >= Von && i.Bis <= Bis; }),
            l.end());
}

void TGanttKalender::Intervall_Hinzufuegen(const QString& Profil, const QTime& Von, const QTime& Bis)
{
    // Intervals are kept in the order of the calls, neither sorted nor merged;
    // Naechste_Arbeitszeit sorts its own copy.
    m_profile[Profil].append({Von, Bis});
}

void TGanttKalender::Woche_Setzen(const QString& Wochenprofil, int TagVon, int TagBis, const QString& Profil)
{
    for (int t = TagVon; t <= TagBis; ++t)
        m_wochen[Wochenprofil][t] = Profil;
}

void TGanttKalender::Wochenprofil_Zuweisen(const QString& Wochenprofil, const QDate& Von, const QDate& Bis)
{
    m_zuweisungen.append({Wochenprofil, Von, Bis});
}

// The search ends at the newest assignment covering the date, even if its week profile names
// nothing for that weekday. The result is then empty, just as for a date without assignment, and
// older assignments are not asked.
QString TGanttKalender::profilAm(const QDate& Tag) const
{
    // the latest assignment wins
    for (auto it = m_zuweisungen.crbegin(); it != m_zuweisungen.crend(); ++it)
        if (Tag >= it->Von && Tag <= it->Bis)
            return m_wochen.value(it->Woche).value(Tag.dayOfWeek());
    return {};
}

bool TGanttKalender::Arbeitszeit(const QDateTime& Zeitpunkt) const
{
    const QString profil = profilAm(Zeitpunkt.date());
    if (profil.isEmpty())
        return true;
    // Von belongs to the interval and Bis does not: with 08:00 to 12:00, the moment 12:00 is no
    // longer working time.
    const QTime t = Zeitpunkt.time();
    for (const Intervall& i : m_profile.value(profil))
        if (t >= i.Von && t < i.Bis)
            return true;
    return false;
}

QDateTime TGanttKalender::Naechste_Arbeitszeit(const QDateTime& Zeitpunkt) const
{
    if (Arbeitszeit(Zeitpunkt))
        return Zeitpunkt;
    // Day 0 is the moment's own date, so a later interval of the same day is found first. With
    // 08:00 to 12:00 and 13:00 to 17:00, 12:30 gives 13:00 and 18:00 gives 08:00 of the next day
    // with that profile.
    for (int tag = 0; tag < 14; ++tag) {
        const QDate d = Zeitpunkt.date().addDays(tag);
        QList<Intervall> l = m_profile.value(profilAm(d));
        // The first start after the moment is the earliest one only in sorted order.
        std::sort(l.begin(), l.end(), [](const Intervall& a, const Intervall& b) { return a.Von < b.Von; });
        for (const Intervall& i : l) {
            const QDateTime beginn(d, i.Von);
            if (beginn > Zeitpunkt)
                return beginn;
        }
    }
    return Zeitpunkt;
}

// --- chart ------------------------------------------------------------------------------

TVcGantt::TVcGantt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vcg_Plantafel"));
    // Move events then arrive without a pressed button too.
    setMouseTracking(true);
    m_start = QDateTime(QDate::currentDate(), QTime(0, 0));
    m_ende = m_start.addDays(7);
}

TVcGantt::~TVcGantt() = default;

// Field indexes get a new meaning with the design, so nodes, rows, given groups and colours are
// dropped. Node, histogram and calendar pointers handed out before are invalid afterwards.
void TVcGantt::Gestaltung_Setzen(const TGanttGestaltung& G)
{
    m_gestaltung = G;
    m_knoten.clear();
    m_zeilen.clear();
    m_zeilenMenge.clear();
    m_vorgegeben.clear();
    m_farbtabellen.clear();
    m_farbreihenfolge.clear();
    // Registers the names with empty maps; Farbtabelle_Eintragen and Farbtabelle_Leeren refuse a
    // name not entered here.
    for (const QString& t : G.Farbtabellen)
        m_farbtabellen.insert(t, {});
    m_histogramm.reset();
    if (!G.Histogramm.isEmpty()) {
        m_histogramm = std::make_unique<TGanttHistogramm>();
        m_histogramm->Name = G.Histogramm;
        m_histogramm->Ebene = G.HistogrammEbene;
        m_histogramm->Kurve.Name = G.HistogrammKurve;
    }
    m_kalender.clear();
    if (!G.Kalender.isEmpty()) {
        auto k = std::make_shared<TGanttKalender>();
        k->Name = G.Kalender;
        m_kalender.insert(G.Kalender, k);
    }
    groesseSetzen();
}

void TVcGantt::SetTimeScaleStart(const QDateTime& T)
{
    m_start = T;
    groesseSetzen();
}

void TVcGantt::SetTimeScaleEnd(const QDateTime& T)
{
    m_ende = T;
    groesseSetzen();
}

void TVcGantt::SetZoomFactor(int Prozent)
{
    // The lower limit also keeps Pixel_Pro_Minute above 0, by which ZeitVon divides.
    m_zoom = std::clamp(Prozent, 10, 700);
    groesseSetzen();
}

QDateTime TVcGantt::lesen(const QString& Text) const
{
    // The design's format is tried first, ISO second. Text fitting neither gives an invalid time,
    // which callers have to test for.
    QDateTime t = QDateTime::fromString(Text.trimmed(), m_gestaltung.Datumsformat);
    if (!t.isValid())
        t = QDateTime::fromString(Text.trimmed(), Qt::ISODate);
    return t;
}

QString TVcGantt::schreiben(const QDateTime& T) const
{
    return T.toString(m_gestaltung.Datumsformat);
}

TGanttKnoten* TVcGantt::Knoten_Einfuegen(const QString& Satz)
{
    return Knoten_Einfuegen(Satz.split(QLatin1Char(';')));
}

TGanttKnoten* TVcGantt::Knoten_Einfuegen(QStringList Felder)
{
    auto k = std::make_unique<TGanttKnoten>();
    k->m_felder = std::move(Felder);
    // Short records are filled up to Feldanzahl; longer ones keep their extra fields.
    while (k->m_felder.size() < m_gestaltung.Feldanzahl)
        k->m_felder << QString();
    // The node lives on the heap, so this pointer stays valid while the vector grows, until the
    // node is deleted or the nodes are cleared.
    TGanttKnoten* roh = k.get();
    m_knoten.push_back(std::move(k));
    // A new group is only appended here. Rows are sorted and the height adjusted in Laden_Beenden,
    // so a series of insertions costs one sort.
    gruppeAufnehmen(roh->Feld(m_gestaltung.GruppenFeld));
    return roh;
}

void TVcGantt::Laden_Beenden()
{
    zeilenBilden();
    update();
}

void TVcGantt::Alle_Knoten_Entfernen()
{
    m_knoten.clear();
    m_zeilen.clear();
    m_zeilenMenge.clear();
    // The dragged node was just freed, so the mouse code must not keep its pointer.
    m_ziehen = nullptr;
    // Given groups keep their rows without any node.
    for (const QString& g : std::as_const(m_vorgegeben))
        gruppeAufnehmen(g);
    zeilenBilden();
    // Needed besides zeilenBilden, which returns early when no group was added back and would
    // leave the old height.
    groesseSetzen();
}

// Call after changing fields with FeldSetzen: a new group value gets its row here, without which
// Balken finds no place for the node. The row it left stays until Leere_Gruppen_Entfernen.
void TVcGantt::Knoten_Anwenden(TGanttKnoten* K)
{
    if (!K)
        return;
    gruppeAufnehmen(K->Feld(m_gestaltung.GruppenFeld));
    zeilenBilden();
    update();
}

// Frees the node, so K is invalid afterwards; a drag of it is dropped first. Its row remains even
// if now empty.
void TVcGantt::Knoten_Loeschen(TGanttKnoten* K)
{
    if (m_ziehen == K)
        m_ziehen = nullptr;
    m_knoten.erase(std::remove_if(m_knoten.begin(), m_knoten.end(), [K](const auto& p) { return p.get() == K; }),
                   m_knoten.end());
    update();
}

void TVcGantt::Interaktion_Setzen(TGanttKnoten* K, int Wert)
{
    if (K)
        K->m_interaktion = Wert;
}

// Raises no marking event, unlike Rechteck_Markieren.
void TVcGantt::Markieren(TGanttKnoten* K, bool Markiert)
{
    if (K)
        K->m_markiert = Markiert;
    update();
}

QList<TGanttKnoten*> TVcGantt::Knoten() const
{
    QList<TGanttKnoten*> l;
    for (const auto& k : m_knoten)
        l << k.get();
    return l;
}

// Kinds other than 0 and 2 give an empty list.
QList<TGanttKnoten*> TVcGantt::Auswahl(int Art) const
{
    QList<TGanttKnoten*> l;
    for (const auto& k : m_knoten)
        if (Art == 0 || (Art == 2 && k->m_markiert))
            l << k.get();
    return l;
}

QStringList TVcGantt::Datentabelle_Ids() const
{
    QStringList l;
    for (const auto& k : m_knoten)
        l << k->Feld(m_gestaltung.IdFeld);
    return l;
}

// m_zeilenMenge holds the same groups as m_zeilen for a quick lookup, so both must change
// together. An empty group text gets a row too; without a group field there are no rows.
void TVcGantt::gruppeAufnehmen(const QString& Gruppe)
{
    if (m_gestaltung.GruppenFeld < 0 || m_zeilenMenge.contains(Gruppe))
        return;
    m_zeilenMenge.insert(Gruppe);
    m_zeilen << Gruppe;
    m_zeilenSortieren = true;
}

// Does nothing unless a row was added since the last sort, so it can be called after each change.
void TVcGantt::zeilenBilden()
{
    if (!m_zeilenSortieren)
        return;
    m_zeilenSortieren = false;
    std::sort(m_zeilen.begin(), m_zeilen.end());
    groesseSetzen();
}

// Filters the rows in their present order, so sorted rows stay sorted, and rebuilds the set to
// match the list.
void TVcGantt::zeilenBehalten(const QSet<QString>& AuchLeer)
{
    QStringList bleiben;
    for (const QString& z : std::as_const(m_zeilen)) {
        bool belegt = AuchLeer.contains(z);
        for (const auto& k : m_knoten)
            if (!belegt && k->Feld(m_gestaltung.GruppenFeld) == z)
                belegt = true;
        if (belegt)
            bleiben << z;
    }
    m_zeilen = bleiben;
    m_zeilenMenge = QSet<QString>(bleiben.cbegin(), bleiben.cend());
    groesseSetzen();
}

void TVcGantt::Leere_Gruppen_Entfernen()
{
    zeilenBehalten(m_vorgegeben);
}

void TVcGantt::Gruppen_Vorgeben(const QStringList& Gruppen)
{
    // The former groups are needed below to tell a withdrawn group from a row that is empty for
    // another reason.
    const QSet<QString> vorher = std::exchange(m_vorgegeben, QSet<QString>(Gruppen.cbegin(), Gruppen.cend()));
    if (m_gestaltung.GruppenFeld < 0)
        return;
    for (const QString& g : Gruppen)
        gruppeAufnehmen(g);
    // the groups no longer given: their rows go unless a node holds them
    QSet<QString> auchLeer = m_vorgegeben;
    // Rows that were not given before may stay empty. Given A and B before and B and C now, only A
    // is open to removal; an empty row E left by a moved node stays.
    for (const QString& z : std::as_const(m_zeilen))
        if (!vorher.contains(z))
            auchLeer.insert(z);
    zeilenBehalten(auchLeer);
    m_zeilenSortieren = true;
    zeilenBilden();
    update();
}

QStringList TVcGantt::Zeitskalen()
{
    QStringList l;
    for (const GanttSkala& s : kGanttSkalen)
        l << QLatin1String(s.name);
    return l;
}

bool TVcGantt::Zeitskala_Setzen(const QString& Name)
{
    if (!Zeitskala_Vorhanden(Name))
        return false;
    m_zeitskala = Name;
    groesseSetzen();
    return true;
}

// Changes the chart's own copy of the design, so the next Gestaltung_Setzen overrides it.
bool TVcGantt::Ebene_Zeigen(const QString& Name, bool Sichtbar)
{
    for (TGanttEbene& e : m_gestaltung.Ebenen)
        if (e.Name == Name) {
            e.Sichtbar = Sichtbar;
            update();
            return true;
        }
    return false;
}

bool TVcGantt::Ebene_Sichtbar(const QString& Name) const
{
    for (const TGanttEbene& e : m_gestaltung.Ebenen)
        if (e.Name == Name)
            return e.Sichtbar;
    return false;
}

bool TVcGantt::Farbtabelle_Leeren(const QString& Name)
{
    if (!m_farbtabellen.contains(Name))
        return false;
    m_farbtabellen[Name].clear();
    // The key order is kept beside the map and has to be emptied with it.
    m_farbreihenfolge[Name].clear();
    update();
    return true;
}

bool TVcGantt::Farbtabelle_Eintragen(const QString& Name, const QString& Schluessel, const QColor& Farbe)
{
    if (!m_farbtabellen.contains(Name))
        return false;
    // The hash has no order of its own, so a key's first entry fixes its place in the list. A new
    // colour for a known key keeps that place.
    if (!m_farbtabellen[Name].contains(Schluessel))
        m_farbreihenfolge[Name] << Schluessel;
    m_farbtabellen[Name].insert(Schluessel, Farbe);
    update();
    return true;
}

QColor TVcGantt::Farbtabelle_Farbe(const QString& Name, const QString& Schluessel) const
{
    return m_farbtabellen.value(Name).value(Schluessel);
}

QStringList TVcGantt::Farbtabelle_Schluessel(const QString& Name) const
{
    return m_farbreihenfolge.value(Name);
}

// A chart has at most one histogram; another name gives nullptr.
TGanttHistogramm* TVcGantt::Histogramm(const QString& Name)
{
    return m_histogramm && m_histogramm->Name == Name ? m_histogramm.get() : nullptr;
}

void TVcGantt::Histogramm_Zeigen(const QString& Name, bool Sichtbar)
{
    if (TGanttHistogramm* h = Histogramm(Name)) {
        h->Sichtbar = Sichtbar;
        groesseSetzen();
    }
}

QMap<QDate, double> TVcGantt::Histogramm_Werte(const QString& Name) const
{
    QMap<QDate, double> werte;
    if (!m_histogramm || m_histogramm->Name != Name)
        return werte;
    const TGanttEbene* ebene = nullptr;
    for (const TGanttEbene& e : m_gestaltung.Ebenen)
        if (e.Name == m_histogramm->Ebene)
            ebene = &e;
    if (!ebene)
        return werte;
    for (const auto& k : m_knoten) {
        // The filter excludes: a node whose field equals FilterWert is left out, as in
        // Ebenenbalken.
        if (ebene->FilterFeld >= 0 && k->Feld(ebene->FilterFeld) == ebene->FilterWert)
            continue;
        QDateTime von = lesen(k->Feld(ebene->StartFeld));
        // A duration field takes precedence over the end field. Minutes may be fractional and are
        // rounded to seconds, so 1.5 gives 90 seconds.
        const QDateTime bis = ebene->DauerFeld >= 0
                                  ? von.addSecs(qint64(std::llround(k->Feld(ebene->DauerFeld).toDouble() * 60)))
                                  : lesen(k->Feld(ebene->EndeFeld));
        if (!von.isValid() || !bis.isValid())
            continue;
        // split the span at midnight
        while (von < bis) {
            // A span from 22:00 to 02:00 adds 120 minutes to each of the two days. An end exactly
            // at midnight makes no entry for the following day, and an end not after the start
            // adds nothing.
            const QDateTime mitternacht(von.date().addDays(1), QTime(0, 0));
            const QDateTime stueckEnde = std::min(bis, mitternacht);
            werte[von.date()] += von.secsTo(stueckEnde) / 60.0;
            von = stueckEnde;
        }
    }
    return werte;
}

void TVcGantt::Histogramm_Einpassen(const QString& Name)
{
    TGanttHistogramm* h = Histogramm(Name);
    if (!h)
        return;
    const QMap<QDate, double> w = Histogramm_Werte(Name);
    // Without values there is no smallest element to read; the former range stays.
    if (w.isEmpty())
        return;
    // Days without minutes have no entry, so they do not pull the minimum down to 0.
    const auto [mn, mx] = std::minmax_element(w.cbegin(), w.cend());
    h->Minimum = *mn;
    h->Maximum = *mx;
    update();
}

bool TVcGantt::Datumslinie_Setzen(const QString& Name, const QDateTime& T)
{
    if (Name != m_gestaltung.Datumslinie)
        return false;
    m_datumslinie = T;
    update();
    return true;
}

// The chart keeps ownership; the pointer ends with the next Gestaltung_Setzen.
TGanttKalender* TVcGantt::Kalender(const QString& Name)
{
    auto it = m_kalender.find(Name);
    return it == m_kalender.end() ? nullptr : it->get();
}

void TVcGantt::Kalender_Aktuell(const QString& Name)
{
    // An unknown name leaves the current calendar as it is.
    if (m_kalender.contains(Name))
        m_aktuellerKalender = Name;
    update();
}

const TGanttKalender* TVcGantt::Aktueller_Kalender() const
{
    // Looked up by name each time, so the choice outlasts a new design if that names the same
    // calendar; otherwise the result is nullptr.
    auto it = m_kalender.find(m_aktuellerKalender);
    return it == m_kalender.end() ? nullptr : it->get();
}

// "Tage" at zoom 100 makes a day 1440 × 0.1 = 144 pixels wide, at zoom 200 it is 288.
double TVcGantt::Pixel_Pro_Minute() const
{
    for (const GanttSkala& s : kGanttSkalen)
        if (m_zeitskala == QLatin1String(s.name))
            return s.pixelProMinute * m_zoom / 100.0;
    return 0.1 * m_zoom / 100.0;
}

// With the axis starting at 00:00, "Tage" at zoom 100 and no scrolling, 06:00 lies at 160 + 360 ×
// 0.1 = 196.
double TVcGantt::XVon(const QDateTime& T) const
{
    return Beschriftungsbreite + ganttMinuten(m_start, T) * Pixel_Pro_Minute() - m_scrollX;
}

// Inverse of XVon, rounded to the nearest minute: in the same setting x = 200 gives 400 minutes,
// 06:40.
QDateTime TVcGantt::ZeitVon(double X) const
{
    const double minuten = (X - Beschriftungsbreite + m_scrollX) / Pixel_Pro_Minute();
    return m_start.addSecs(qint64(std::llround(minuten)) * 60);
}

int TVcGantt::ZeileVon(double Y) const
{
    if (Y < Kopfhoehe)
        return -1;
    // Row 0 covers y from 40 to below 68; y = 68 is already row 1.
    const int z = int((Y - Kopfhoehe) / Zeilenhoehe);
    return z < m_zeilen.size() ? z : -1;
}

QDateTime TVcGantt::Start(const TGanttKnoten* K) const
{
    return lesen(K->Feld(m_gestaltung.StartFeld));
}

// A readable end field wins; otherwise the end is the start plus the duration in minutes. Without
// a readable duration the end equals the start.
QDateTime TVcGantt::Ende(const TGanttKnoten* K) const
{
    if (m_gestaltung.EndeFeld >= 0) {
        const QDateTime e = lesen(K->Feld(m_gestaltung.EndeFeld));
        if (e.isValid())
            return e;
    }
    return Start(K).addSecs(qint64(std::llround(K->Feld(m_gestaltung.DauerFeld).toDouble() * 60)));
}

QRectF TVcGantt::Balken(const TGanttKnoten* K) const
{
    // Rows are found by group text, so a node whose group has no row yet gets a null rectangle.
    const int zeile = m_zeilen.indexOf(K->Feld(m_gestaltung.GruppenFeld));
    const QDateTime s = Start(K);
    if (zeile < 0 || !s.isValid())
        return {};
    const double x1 = XVon(s);
    // A bar is at least one pixel wide, even when its end is not after its start. Row 2 gives top
    // 40 + 56 + 4 = 100 and height 20.
    const double x2 = std::max(XVon(Ende(K)), x1 + 1);
    return QRectF(x1, Kopfhoehe + zeile * Zeilenhoehe + 4, x2 - x1, Zeilenhoehe - 8);
}

QRectF TVcGantt::Ebenenbalken(const TGanttKnoten* K, const TGanttEbene& E) const
{
    if (E.FilterFeld >= 0 && K->Feld(E.FilterFeld) == E.FilterWert)
        return {};
    // The node's own bar supplies only top and height, the layer's fields the horizontal span.
    // Without a bar of its own the node shows no layer either.
    const QRectF b = Balken(K);
    const QDateTime s = lesen(K->Feld(E.StartFeld));
    if (b.isNull() || !s.isValid())
        return {};
    QDateTime e;
    if (E.DauerFeld >= 0)
        e = s.addSecs(qint64(std::llround(K->Feld(E.DauerFeld).toDouble() * 60)));
    else
        e = lesen(K->Feld(E.EndeFeld));
    // An end before the start gives no layer bar, while equal times give one pixel.
    if (!e.isValid() || e < s)
        return {};
    const double x1 = XVon(s);
    return QRectF(x1, b.top(), std::max(XVon(e) - x1, 1.0), b.height());
}

TGanttKnoten* TVcGantt::KnotenBei(const QPointF& P) const
{
    // Searches backwards, so of two overlapping bars the one inserted later is hit.
    for (auto it = m_knoten.rbegin(); it != m_knoten.rend(); ++it)
        if (Balken(it->get()).contains(P))
            return it->get();
    return nullptr;
}

void TVcGantt::Verschieben(TGanttKnoten* K, const QDateTime& Start, int Zeile, bool KalenderBeachten)
{
    if (!K)
        return;
    QDateTime neu = Start;
    // The calendar acts only when the property, the caller's wish and a current calendar come
    // together. It moves just the start; the length is kept without regard to breaks.
    if (AssignCalendarToNodes && KalenderBeachten)
        if (const TGanttKalender* k = Aktueller_Kalender())
            neu = k->Naechste_Arbeitszeit(neu);
    // Old start and length must be read before a field is written, as Ende may be computed from
    // the start field. A bar from 08:00 to 10:00 dropped at 05:00, with work from 07:00, gets
    // 07:00 to 09:00 and an offset of one hour back.
    const QDateTime alt = this->Start(K);
    const qint64 dauer = alt.secsTo(Ende(K));
    const qint64 versatz = alt.secsTo(neu);
    for (int f : m_gestaltung.StartFelderMitziehen) {
        const QDateTime t = lesen(K->Feld(f));
        if (t.isValid())
            K->FeldSetzen(f, schreiben(t.addSecs(versatz)));
    }
    K->FeldSetzen(m_gestaltung.StartFeld, schreiben(neu));
    // Without an end field nothing is written, as the unchanged duration carries the end along.
    if (m_gestaltung.EndeFeld >= 0)
        K->FeldSetzen(m_gestaltung.EndeFeld, schreiben(neu.addSecs(dauer)));
    // A row outside the list, such as the -1 of ZeileVon, leaves the group unchanged.
    if (Zeile >= 0 && Zeile < m_zeilen.size())
        K->FeldSetzen(m_gestaltung.GruppenFeld, m_zeilen.at(Zeile));
    update();
    // Raised last, so the handler reads the finished fields.
    if (OnNodeModifyComplete)
        OnNodeModifyComplete(K, true);
}

void TVcGantt::Rechteck_Markieren(const QRectF& R, bool Hinzufuegen)
{
    for (const auto& k : m_knoten) {
        // A node without a bar has a null rectangle and never intersects; a rectangle of zero
        // width or height marks nothing. Unless adding, whatever is not hit loses its mark.
        const bool drin = R.intersects(Balken(k.get()));
        if (drin)
            k->m_markiert = true;
        else if (!Hinzufuegen)
            k->m_markiert = false;
    }
    int rs = 0;
    // Passes the whole marking, including nodes marked earlier, and is raised even if nothing
    // changed. The returned status is not used.
    if (OnNodesMark)
        OnNodesMark(Auswahl(2), rs);
    if (OnNodesMarkComplete)
        OnNodesMarkComplete();
    update();
}

QString TVcGantt::Tooltip_Text(const QPointF& P)
{
    if (!ShowToolTip)
        return {};
    TGanttKnoten* k = KnotenBei(P);
    int art = k ? 1 : 0;
    // The histogram counts as hit only when visible and for points below the last row.
    if (!k && m_histogramm && m_histogramm->Sichtbar && P.y() >= Kopfhoehe + m_zeilen.size() * Zeilenhoehe)
        art = 2;
    // The handler is not asked for the empty diagram.
    if (art == 0)
        return {};
    QString text;
    int rs = 0;
    if (OnToolTipText)
        OnToolTipText(k, art, int(P.x()), int(P.y()), text, rs);
    return text;
}

void TVcGantt::Scrollen_Zu(const QDateTime& T)
{
    // The lower bound of 0 covers an axis whose end lies before its start, as std::clamp needs an
    // upper limit not below the lower.
    const double breite = std::max(0.0, double(ganttMinuten(m_start, m_ende)) * Pixel_Pro_Minute());
    m_scrollX = std::clamp(ganttMinuten(m_start, T) * Pixel_Pro_Minute(), 0.0, breite);
    update();
}

void TVcGantt::Knoten_Zeigen(TGanttKnoten* K)
{
    // An unreadable start counts as 0 minutes and scrolls to the beginning of the axis.
    if (K)
        Scrollen_Zu(Start(K));
}

QDateTime TVcGantt::Sichtbarer_Anfang() const
{
    // The x just right of the labels cancels their width in ZeitVon, leaving the scroll offset
    // alone.
    return ZeitVon(Beschriftungsbreite);
}

void TVcGantt::Zeitbereich_Einpassen(int Rand)
{
    QDateTime frueh, spaet;
    for (const auto& k : m_knoten) {
        const QDateTime s = Start(k.get()), e = Ende(k.get());
        if (s.isValid() && (!frueh.isValid() || s < frueh))
            frueh = s;
        if (e.isValid() && (!spaet.isValid() || e > spaet))
            spaet = e;
    }
    // A node with a valid start also has a valid end, so spaet is valid past this point.
    if (!frueh.isValid())
        return;
    // Nodes from 08:00 to 17:00 with a Rand of 60 give an axis from 07:00 to 18:00.
    m_start = frueh.addSecs(-qint64(Rand) * 60);
    m_ende = spaet.addSecs(qint64(Rand) * 60);
    m_scrollX = 0;
    groesseSetzen();
}

int TVcGantt::hoeheDiagramm() const
{
    // Three rows give 40 + 84 = 124 pixels, with a visible histogram 204.
    int h = Kopfhoehe + int(m_zeilen.size()) * Zeilenhoehe;
    if (m_histogramm && m_histogramm->Sichtbar)
        h += Histogrammhoehe;
    return h;
}

QSize TVcGantt::sizeHint() const
{
    return {800, std::max(200, hoeheDiagramm())};
}

// Must follow a change of the row count or of the histogram's visibility, as the minimum height is
// not computed elsewhere.
void TVcGantt::groesseSetzen()
{
    setMinimumHeight(hoeheDiagramm());
    updateGeometry();
    update();
}
