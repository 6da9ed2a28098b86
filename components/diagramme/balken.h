#pragma once
// A bar chart drawn by the program: one bar a value with its label under
// it, titled by one or more lines, shown a page of bars at a time (the
// window pages through them).
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class TBalkendiagramm : public QWidget {
    Q_OBJECT
public:
    struct Balken {
        QString Beschriftung;
        double Wert;
    };
    explicit TBalkendiagramm(QWidget* parent = nullptr);
    void _Leeren();
    void _Balken_Hinzufuegen(const QString& Beschriftung, double Wert);
    void _Titel_Setzen(const QStringList& Zeilen);
    const QList<Balken>& Alle_Balken() const { return m_balken; }
    const QStringList& Titel() const { return m_titel; }
    // bars a page (at least 1); the page shown, from 0
    void _Balken_Pro_Seite_Setzen(int Anzahl);
    int Seiten() const;
    int Seite() const { return m_seite; }
    void _Seite_Setzen(int Seite);
    // the bars of the page shown
    QList<Balken> Seitenbalken() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<Balken> m_balken;
    QStringList m_titel;
    int m_proSeite = 6;
    int m_seite = 0;
};
