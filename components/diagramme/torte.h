#pragma once
// A small pie chart of the statistics pages: slices of value and colour,
// an optional label per slice, drawn within the widget.
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class TTortendiagramm : public QWidget {
    Q_OBJECT
public:
    struct Stueck {
        double Wert;
        QColor Farbe;
        QString Beschriftung;
    };
    explicit TTortendiagramm(const QString& Titel, QWidget* parent = nullptr);
    void _Leeren();
    void _Stueck_Hinzufuegen(double Wert, const QColor& Farbe, const QString& Beschriftung = QString());
    const QList<Stueck>& Stuecke() const { return m_stuecke; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_titel;
    QList<Stueck> m_stuecke;
};
