#pragma once
// Column header of a plain table whose columns stand under group titles: a
// band above the column titles carries each group's title once over its
// neighbouring columns; a column without group keeps its title over the
// header's whole height.
#include <QHeaderView>
#include <QStringList>

class QTableWidget;

class TGruppenKopf : public QHeaderView {
public:
    explicit TGruppenKopf(QWidget* eltern = nullptr);

    // one group title per column (logical index); empty: no group
    void setGruppen(const QStringList& gruppen);
    QString gruppe(int spalte) const;
    // the neighbouring visible columns (visual order) under the column's group
    // as first and last logical index; the column alone without group
    QPair<int, int> gruppenbereich(int spalte) const;
    bool hatGruppen() const;
    QSize sizeHint() const override;

    // puts such a header on the table; returns it
    static TGruppenKopf* anbringen(QTableWidget* t, const QStringList& gruppen);

protected:
    void paintSection(QPainter* p, const QRect& rechteck, int spalte) const override;

private:
    int bandhoehe() const;
    QStringList m_gruppen;
};
