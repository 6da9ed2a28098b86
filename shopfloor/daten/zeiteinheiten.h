#pragma once
// A span of time split at midnight: the pieces of each calendar day it
// touches, with the totals of all spans added.
#include <QDateTime>
#include <QList>

class TZeitEinheiten {
public:
    struct TZeitEinheit {
        QDateTime Von;
        QDateTime Bis;
        double Stunden = 0;
        double Minuten = 0;
    };

    // Splits the span: the first piece runs from Start to the end of its
    // day (23:59:59.999) or to Ende when that is earlier, each further piece
    // from 00:00:00.000 of the next day to its end or to Ende. With
    // `leeren` the pieces and totals of earlier spans go first. 0, or 254
    // (nothing added) when Ende is not after Start.
    int _Zerlegen(bool leeren, const QDateTime& Start, const QDateTime& Ende);
    void _Leeren();

    const QList<TZeitEinheit>& Stuecke() const { return m_stuecke; }
    int Anzahl() const { return int(m_stuecke.size()); }
    double Tage() const { return m_tage; }
    double Stunden() const { return m_stunden; }
    double Minuten() const { return m_minuten; }

    // b - a in days (the time of day as a fraction)
    static double tageZwischen(const QDateTime& a, const QDateTime& b);

private:
    QList<TZeitEinheit> m_stuecke;
    double m_tage = 0;
    double m_stunden = 0;
    double m_minuten = 0;
};
