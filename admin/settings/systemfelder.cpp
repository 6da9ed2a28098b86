/*
 * Builds two pieces that the settings pages share: the list of yes/no entries and a form row with
 * a path field and its choice button. The button handler takes the present path from the settings
 * record, passes it to the folder choice and writes the result back through the dataset.
 */
#include "admin/settings/systemfelder.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "admin/settings/formularaufruf.h"
#include "admin/settings/fsystemeinstellung.h"
#include "admin/settings/seitenbau.h"
#include "core/forms/fensterbau.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbedit.h"

const QStringList& jaNeinEintraege()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList eintraege{QStringLiteral("Ja\tJ"), QStringLiteral("Nein\tN")};
    return eintraege;
}

void pfadFeld(TSeitenbau& b, TFSystemEinstellung* f, const char* name, const QString& beschriftung,
              const char* spalte, const QString& titel)
{
    auto* zeile = new QHBoxLayout;
    auto* e = fensterbau::dbFeld(b.seite(), name, f->ds_System, spalte);
    auto* k = new QPushButton(QStringLiteral("..."), b.seite());
    k->setObjectName(QLatin1String(name) + QStringLiteral("_Wahl"));
    zeile->addWidget(e, 1);
    zeile->addWidget(k);
    b.form()->addRow(beschriftung, zeile);
    const QString feld = QLatin1String(spalte);
    // The column name is copied into a QString because the handler outlives this call; f as
    // context ends the connection with the dialog.
    QObject::connect(k, &QPushButton::clicked, f, [f, feld, titel] {
        mv::db::Query* s = f->IBDS_System;
        if (!s->active() || s->isEmpty())
            return;
        QString pfad = s->fieldByName(feld).asString();
        if (!_Verzeichnis_Waehlen(titel, pfad))
            return;
        // Editing starts after the choice, so a cancelled one leaves the record's state alone.
        if (!s->isEditing())
            s->edit();
        s->fieldByName(feld).setAsString(pfad);
    });
}
