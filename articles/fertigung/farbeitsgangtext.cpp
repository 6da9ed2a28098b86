/*
 * Edits the operation text of a caller's current dataset row in a modal window. The entry function
 * checks the dataset, binds the editor to it through the window's own data source, shows the
 * window and returns whether a row was posted. Both buttons first end a running edit, by post or
 * by cancel, and then set the modal result. The dataset stays the caller's, and so does the
 * commit.
 */
#include "articles/fertigung/farbeitsgangtext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/texts/dbrichedit.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFArbeitsgangText::TFArbeitsgangText(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("TFArbeitsgangText"));
    setCaption(QStringLiteral("Arbeitsgang"));
    resize(620, 420);
    ds_Arbeitsgang = new mv::db::DataSource(this);
    auto* l = new QVBoxLayout(this);
    re_Arbeitsgang = benannt(new TDBRichEdit(this), "re_Arbeitsgang");
    l->addWidget(re_Arbeitsgang, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    l->addLayout(knoepfe);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Uebernehmen(); }); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

void TFArbeitsgangText::_Set_Arbeitsgang(mv::db::DataSet* Arbeitsplan, const QString& Titel)
{
    ds_Arbeitsgang->setDataSet(Arbeitsplan);
    re_Arbeitsgang->bind(ds_Arbeitsgang, QStringLiteral("ARBGANG"));
    if (!Titel.isEmpty())
        setCaption(Titel);
}

void TFArbeitsgangText::Uebernehmen()
{
    mv::db::DataSet* d = ds_Arbeitsgang->dataSet();
    if (d && d->active() && d->isEditing()) {
        // the editor writes its text into the field when the row posts
        d->post();
        // A post that throws skips both this flag and the modal result, so the window does not
        // close as accepted.
        m_uebernommen = true;
    }
    // Without a running edit the window still closes with mrOk, but Uebernommen() stays false and
    // the caller has nothing to save.
    setModalResult(mv::vcl::mrOk);
}

void TFArbeitsgangText::Abbrechen()
{
    mv::db::DataSet* d = ds_Arbeitsgang->dataSet();
    if (d && d->active() && d->isEditing())
        d->cancel();
    setModalResult(mv::vcl::mrCancel);
}

bool _Arbeitsgang_Text_Bearbeiten(QWidget* Owner, mv::db::DataSet* Arbeitsplan)
{
    if (!Arbeitsplan || !Arbeitsplan->active() || Arbeitsplan->isEmpty())
        return false;
    TFArbeitsgangText dlg(Owner);
    dlg._Set_Arbeitsgang(Arbeitsplan, QString());
    dlg.showModal();
    const bool ok = dlg.Uebernommen();
    // The caller's dataset outlives the window, so it is detached before dlg is destroyed.
    dlg.ds_Arbeitsgang->setDataSet(nullptr);
    return ok;
}
