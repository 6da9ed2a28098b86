#include "components/diagramme/saeulendiagramm.h"

#include "components/diagramme/diagrammansicht.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

TSaeulendiagramm::TSaeulendiagramm(QWidget* parent) : QChartView(new QChart, parent)
{
    chart()->legend()->hide();
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(220);
    Reihen_Setzen({QString()}, QColor(Qt::red));
}

void TSaeulendiagramm::Reihen_Setzen(const QStringList& Namen, const QColor& Farbe)
{
    m_reihen = Namen.isEmpty() ? QStringList{QString()} : Namen;
    m_farbe = Farbe;
    m_reihenfarben.clear();
    m_aktiv = 0;
    m_punkte.clear();
    m_seite = 1;
    Aufbauen();
}

void TSaeulendiagramm::Aktive_Reihe_Setzen(int Reihe)
{
    m_aktiv = Reihe < 0 ? -1 : std::min(Reihe, int(m_reihen.size()) - 1);
    Aufbauen();
}

void TSaeulendiagramm::Anordnung_Setzen(Anordnung A)
{
    m_anordnung = A;
    Aufbauen();
}

void TSaeulendiagramm::Reihenfarben_Setzen(const QList<QColor>& Farben)
{
    m_reihenfarben = Farben;
    Aufbauen();
}

void TSaeulendiagramm::Punkte_Pro_Seite_Setzen(int Anzahl)
{
    m_proSeite = std::max(0, Anzahl);
    Seite_Setzen(m_seite);
}

void TSaeulendiagramm::Titel_Setzen(const QStringList& Zeilen)
{
    chart()->setTitle(Zeilen.join(QLatin1String("<br>")));
}

QStringList TSaeulendiagramm::Titel() const
{
    const QString t = chart()->title();
    return t.isEmpty() ? QStringList() : t.split(QStringLiteral("<br>"));
}

void TSaeulendiagramm::_Leeren()
{
    m_punkte.clear();
    m_seite = 1;
    Aufbauen();
}

void TSaeulendiagramm::_Punkt_Hinzufuegen(const QString& Beschriftung, const QList<double>& Werte)
{
    Punkt p{Beschriftung, Werte};
    while (p.Werte.size() < m_reihen.size())
        p.Werte << 0.0;
    m_punkte << p;
    Aufbauen();
}

int TSaeulendiagramm::Seiten() const
{
    if (m_proSeite <= 0 || m_punkte.isEmpty())
        return 1;
    return int((m_punkte.size() + m_proSeite - 1) / m_proSeite);
}

void TSaeulendiagramm::Seite_Setzen(int Seite)
{
    m_seite = std::clamp(Seite, 1, Seiten());
    Aufbauen();
}

QString TSaeulendiagramm::Seitentext() const
{
    return QStringLiteral("Seite %1 von %2").arg(m_seite).arg(Seiten());
}

void TSaeulendiagramm::Aufbauen()
{
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes())
        c->removeAxis(a);
    int von = 0, bis = int(m_punkte.size());
    if (m_proSeite > 0) {
        von = (m_seite - 1) * m_proSeite;
        bis = std::min(bis, von + m_proSeite);
    }
    const bool gestapelt = m_anordnung == Anordnung::Gestapelt || m_anordnung == Anordnung::GestapeltWaagerecht;
    QAbstractBarSeries* reihe = nullptr;
    switch (m_anordnung) {
    case Anordnung::Nebeneinander:
        reihe = new QBarSeries;
        break;
    case Anordnung::Gestapelt:
        reihe = new QStackedBarSeries;
        break;
    case Anordnung::Waagerecht:
        reihe = new QHorizontalBarSeries;
        break;
    case Anordnung::GestapeltWaagerecht:
        reihe = new QHorizontalStackedBarSeries;
        break;
    }
    QStringList beschriftungen;
    for (int i = von; i < bis; ++i)
        beschriftungen << m_punkte[i].Beschriftung;
    // the value range: stacked bars reach the sums of their point
    double groesster = 0, kleinster = 0;
    QList<double> plus(bis - von, 0.0), minus(bis - von, 0.0);
    for (int r = 0; r < m_reihen.size(); ++r) {
        if (m_aktiv >= 0 && r != m_aktiv)
            continue;
        auto* satz = new QBarSet(m_reihen[r]);
        satz->setColor(m_reihenfarben.value(r, m_farbe));
        for (int i = von; i < bis; ++i) {
            const double w = m_punkte[i].Werte.value(r);
            *satz << w;
            if (gestapelt) {
                (w >= 0 ? plus[i - von] : minus[i - von]) += w;
                groesster = std::max(groesster, plus[i - von]);
                kleinster = std::min(kleinster, minus[i - von]);
            } else {
                groesster = std::max(groesster, w);
                kleinster = std::min(kleinster, w);
            }
        }
        reihe->append(satz);
    }
    reihe->setLabelsVisible(true);
    c->addSeries(reihe);
    const bool waagerecht = liegend();
    auto* kategorien = new QBarCategoryAxis;
    kategorien->append(beschriftungen);
    if (m_proSeite > 0)
        kategorien->setTitleText(Seitentext());
    c->addAxis(kategorien, waagerecht ? Qt::AlignLeft : Qt::AlignBottom);
    reihe->attachAxis(kategorien);
    auto* werte = new QValueAxis;
    werte->setRange(kleinster < 0 ? kleinster * 1.1 : 0.0, groesster > 0 ? groesster * 1.1 : (kleinster < 0 ? 0.0 : 1.0));
    c->addAxis(werte, waagerecht ? Qt::AlignBottom : Qt::AlignLeft);
    reihe->attachAxis(werte);
}

void TSaeulendiagramm::Zeichnen(QPainter& P, const QRectF& Ziel)
{
    _Diagrammansicht_Zeichnen(this, P, Ziel);
}

QStringList TSaeulendiagramm::Gezeigte_Beschriftungen() const
{
    const QList<QAbstractAxis*> achsen =
        chart()->axes(liegend() ? Qt::Vertical : Qt::Horizontal);
    auto* kategorien = achsen.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(achsen.first());
    return kategorien ? kategorien->categories() : QStringList();
}

QList<double> TSaeulendiagramm::Gezeigte_Werte(const QString& Reihe) const
{
    QList<double> out;
    const QList<QAbstractSeries*> reihen = chart()->series();
    auto* reihe = reihen.isEmpty() ? nullptr : qobject_cast<QAbstractBarSeries*>(reihen.first());
    if (!reihe)
        return out;
    for (QBarSet* satz : reihe->barSets()) {
        if (satz->label() != Reihe)
            continue;
        for (int i = 0; i < satz->count(); ++i)
            out << satz->at(i);
    }
    return out;
}
