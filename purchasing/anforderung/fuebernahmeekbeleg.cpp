/*
 * Builds a small modal question with two radio buttons and hands the answer back in two public
 * flags. The constructor lays out the controls and wires both buttons to their handlers; each
 * handler sets Abgebrochen before the modal result, so a caller can read the flags once the modal
 * call returns. Neuer_Beleg is written only on the take-over path, so it tells nothing after a
 * cancel.
 */
#include "purchasing/anforderung/fuebernahmeekbeleg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "platform/vcl/form.h"

using fensterbau::benannt;

TFAnforderung_Uebernahme_EKBeleg::TFAnforderung_Uebernahme_EKBeleg(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAnforderung_Uebernahme_EKBeleg"));
    setClassName(QStringLiteral("TFAnforderung_Uebernahme_EKBeleg"));
    setCaption(QStringLiteral("Einkauf: Anforderung verarbeiten"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Einkauf: Anforderung verarbeiten"),
                                  QStringLiteral("Der aktuelle Einkaufsbeleg hat keinen gültigen Lieferanten oder einen "
                                                 "anderen als den im Teil hinterlegten Lieferanten. Wählen Sie, wohin "
                                                 "die Anforderung(en) übernommen werden sollen."),
                                  40));
    rbn_NeuerBeleg = benannt(new QRadioButton(QStringLiteral("Übernahme in neuen Einklaufsbeleg"), this), "rbn_NeuerBeleg");
    rbn_BestehenderBeleg =
        benannt(new QRadioButton(QStringLiteral("Übernahme in aktuellen Einkaufsbeleg"), this), "rbn_BestehenderBeleg");
    // One of the two has to be checked from the start: the take-over handler reads only
    // rbn_NeuerBeleg and takes an unchecked one to mean the current document.
    rbn_NeuerBeleg->setChecked(true);
    v->addWidget(rbn_NeuerBeleg);
    v->addWidget(rbn_BestehenderBeleg);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    zeile->addWidget(btn_Uebernehmen);
    zeile->addWidget(btn_Abbrechen);
    v->addLayout(zeile);
    // Enter takes over, Esc cancels
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
    btn_Uebernehmen->setFocus();
}

void TFAnforderung_Uebernahme_EKBeleg::btn_UebernehmenClick()
{
    Abgebrochen = false;
    Neuer_Beleg = rbn_NeuerBeleg->isChecked();
    setModalResult(mv::vcl::mrOk);
}

void TFAnforderung_Uebernahme_EKBeleg::btn_AbbrechenClick()
{
    // Needed although the flag starts as true: a dialog object shown a second time could still
    // hold false from an earlier take-over.
    Abgebrochen = true;
    setModalResult(mv::vcl::mrCancel);
}
