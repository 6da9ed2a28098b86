// The head fields of the shipping windows.
#include "shipping/versandauftrag/kopffelder.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>

#include "core/forms/fensterbau.h"

namespace versandauftrag_fenster {

// A field takes two grid columns, so with Spalte 0 the value sits in column 1 and the next field
// of the row can start at 2.
QLabel* kopfFeld(QWidget* Eltern, QGridLayout* Raster, int Zeile, int Spalte, const QString& Titel, const char* Name)
{
    Raster->addWidget(new QLabel(Titel, Eltern), Zeile, Spalte);
    auto* l = fensterbau::benannt(new QLabel(QString(), Eltern), Name);
    Raster->addWidget(l, Zeile, Spalte + 1);
    return l;
}

QLabel* geloeschtMarke(QWidget* Eltern, std::function<void()> Aufheben)
{
    auto* marke = fensterbau::benannt(new QLabel(QStringLiteral("Gelöscht!"), Eltern), "lbl_Geloescht");
    marke->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    marke->setVisible(false);
    // With this policy Qt builds the context menu from the label's own actions, so addAction below
    // is enough.
    marke->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* aufheben = new QAction(QStringLiteral("'Gelöscht'-Kennzeichnung aufheben"), marke);
    // With the mark as context object, the connection ends when the mark is destroyed, and
    // Aufheben isn't called after that.
    QObject::connect(aufheben, &QAction::triggered, marke, std::move(Aufheben));
    marke->addAction(aufheben);
    return marke;
}

} // namespace versandauftrag_fenster
