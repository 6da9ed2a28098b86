#pragma once
// The bar chart of the order intake: red bars with their value above, the
// label below, a title of several lines and pages of twelve bars ("Seite 1
// von 3"). It shows either the counts or the values of its points; drawing
// goes through Zeichnen(), so the screen and the printer get the same picture.
#include <QList>
#include <QStringList>
#include <QWidget>

#include "orders/uebersicht/auftragseingang.h"

class QPainter;

class TAuftragseingangDiagramm : public QWidget {
    Q_OBJECT
public:
    static constexpr int PunkteJeSeite = 12;

    explicit TAuftragseingangDiagramm(QWidget* eltern = nullptr);
    void Setzen(const QList<auftragseingang::Punkt>& Punkte);
    void Leeren() { Setzen({}); }
    // the values instead of the counts
    void NachWert(bool Wert);
    bool NachWert() const { return m_nachWert; }
    void Titel(const QStringList& Zeilen);
    const QStringList& Titel() const { return m_titel; }
    const QList<auftragseingang::Punkt>& Punkte() const { return m_punkte; }

    int Seiten() const;
    // 1 … Seiten(); outside values are held to the first or last page
    void Seite(int Nr);
    int Seite() const { return m_seite; }
    QString Seitentext() const;

    // the chart of the current page into the rectangle
    void Zeichnen(QPainter& P, const QRect& Flaeche) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<auftragseingang::Punkt> m_punkte;
    QStringList m_titel;
    bool m_nachWert = false;
    int m_seite = 1;
};
