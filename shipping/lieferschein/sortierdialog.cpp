/*
 * Builds a modal dialog with four radio buttons and turns the clicked one into a number the caller
 * reads with Kriterium(). The button group holds the choice while the dialog is open; only
 * Übernehmen copies it into m_kriterium, and Abbrechen sets that back to 0. Both then close the
 * dialog through setModalResult(), so the number is meaningful once the modal run has ended.
 */
#include "shipping/lieferschein/sortierdialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"

TFLieferschein_KundeAbfrSortPosNr::TFLieferschein_KundeAbfrSortPosNr(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFLieferschein_KundeAbfrSortPosNr"));
    setClassName(QStringLiteral("TFLieferschein_KundeAbfrSortPosNr"));
    setCaption(QStringLiteral("Lieferscheinpositionen neu sortieren"));
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Lieferscheinpositionen neu sortieren"),
                               QStringLiteral("Bitte wählen Sie hier aus, wie die Lieferscheinpositionen sortiert sein soll."),
                               40);
    v->addWidget(ip_Kopf);
    rgSortierung = new QButtonGroup(this);
    rgSortierung->setObjectName(QStringLiteral("rgSortierung"));
    const QStringList eintraege{QStringLiteral("Auftragsnummer aufsteigend sortieren"),
                                QStringLiteral("Auftragsnummer  absteigend sortieren"),
                                QStringLiteral("Artikelnummer aufsteigend sortieren"),
                                QStringLiteral("Artikelnummer  absteigend sortieren")};
    for (int i = 0; i < eintraege.size(); ++i) {
        auto* r = new QRadioButton(eintraege.at(i), this);
        r->setObjectName(QStringLiteral("rbSortierung%1").arg(i + 1));
        // The ids start at 1 because 0 stands for no criterion: the fourth entry, i = 3, gets id 4
        // and the name rbSortierung4.
        rgSortierung->addButton(r, i + 1);
        v->addWidget(r);
    }
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    btnUebernehmen = fensterbau::knopfInZeile(this, zeile, "btnUebernehmen", QStringLiteral("Übernehmen"));
    btnUebernehmen->setEnabled(false);
    btnAbbrechen = fensterbau::knopfInZeile(this, zeile, "btnAbbrechen", QStringLiteral("Abbrechen"));
    v->addLayout(zeile);
    setDefaultButton(btnUebernehmen);
    setCancelButton(btnAbbrechen);
    connect(rgSortierung, &QButtonGroup::idClicked, this, [this](int) { btnUebernehmen->setEnabled(true); });
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] {
        // checkedId() is -1 while no radio button is checked, so the dialog then stays open.
        if (rgSortierung->checkedId() <= 0)
            return;
        m_kriterium = rgSortierung->checkedId();
        setModalResult(mv::vcl::mrOk);
    });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        // Clears a criterion left from an earlier run of the same dialog object.
        m_kriterium = 0;
        setModalResult(mv::vcl::mrCancel);
    });
}
