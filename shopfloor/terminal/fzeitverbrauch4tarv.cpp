/*
 * Asks for overhead minutes and a remark and leaves the answer in public members for the caller to
 * read after the window closes. Return and Escape click the two buttons, so keyboard and mouse run
 * through the same handlers, and only those handlers set Gebucht and the modal result.
 */
#include "shopfloor/terminal/fzeitverbrauch4tarv.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

TfZeitVerbrauch4Tarv::TfZeitVerbrauch4Tarv(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("fZeitVerbrauch4Tarv"));
    setClassName(QStringLiteral("TfZeitVerbrauch4Tarv"));
    setCaption(QStringLiteral("Zeitverbrauch und Menge buchen"));
    // Lets the form see keys before the focused field, which keyDown() needs for Return and Escape
    // to work from the input fields.
    setKeyPreview(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Verbuchen von Gemeinkosten-Zeiten:"),
                                  QStringLiteral("Mit Tab von Feld zu Feld, Esc bricht ab, Return bucht."), 40));
    auto* form = new QFormLayout;
    edIstZeit = benannt(new QLineEdit(QStringLiteral("0"), this), "edIstZeit");
    edBemerkung = benannt(new QLineEdit(this), "edBemerkung");
    form->addRow(QStringLiteral("Zeit in Minuten:"), edIstZeit);
    form->addRow(QStringLiteral("Bemerkung:"), edBemerkung);
    v->addLayout(form);
    auto* k = new QHBoxLayout;
    k->addStretch();
    btnVerbuchen = fensterbau::knopf(this, QStringLiteral("btnVerbuchen"), QStringLiteral("verbuchen"));
    btnAbbrechen = fensterbau::knopf(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    k->addWidget(btnVerbuchen);
    k->addWidget(btnAbbrechen);
    v->addLayout(k);
    // The fields are copied before close(), so the members are complete when the caller gets
    // control back. Minuten stays the typed text and is not converted here.
    connect(btnVerbuchen, &QPushButton::clicked, this, [this] {
        Gebucht = true;
        Minuten = edIstZeit->text();
        Bemerkung = edBemerkung->text();
        setModalResult(mv::vcl::mrOk);
        close();
    });
    // Minuten and Bemerkung are left untouched, so a caller has to look at Gebucht before using
    // them.
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        Gebucht = false;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

void TfZeitVerbrauch4Tarv::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_Escape) {
        btnAbbrechen->click();
        args.handled = true;
        return;
    }
    if (args.key == Qt::Key_Return || args.key == Qt::Key_Enter) {
        btnVerbuchen->click();
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
