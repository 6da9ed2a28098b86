/*
 * Each helper puts a widget into a frameless scroll area through rollhuelle; rollseite first gives
 * the page the layout that rollflaeche needs, and rollspalte adds a minimum width.
 */
#include "core/forms/rollflaeche.h"

#include <QBoxLayout>
#include <QFrame>
#include <QScrollBar>

QScrollArea* rollhuelle(QWidget* inhalt, const QString& name, QWidget* eltern)
{
    auto* rollen = new QScrollArea(eltern);
    rollen->setObjectName(name);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setWidget(inhalt);
    return rollen;
}

QWidget* rollflaeche(QWidget* eltern, QBoxLayout* rahmen, const QString& name)
{
    auto* inhalt = new QWidget;
    inhalt->setObjectName(eltern->objectName() + QStringLiteral("_Inhalt"));
    rahmen->addWidget(rollhuelle(inhalt, name, eltern), 1);
    return inhalt;
}

QWidget* rollseite(QWidget* seite, const QString& name)
{
    auto* rahmen = new QVBoxLayout(seite);
    rahmen->setContentsMargins(0, 0, 0, 0);
    return rollflaeche(seite, rahmen, name);
}

QScrollArea* rollspalte(QWidget* inhalt, const QString& name)
{
    QScrollArea* rollen = rollhuelle(inhalt, name, inhalt->parentWidget());
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No sideways rolling is possible here, so a narrower area would hide part of the controls: a
    // hint of 200 and a bar of 15 give 219.
    rollen->setMinimumWidth(inhalt->minimumSizeHint().width() + rollen->verticalScrollBar()->sizeHint().width() + 4);
    return rollen;
}
