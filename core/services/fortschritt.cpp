/*
 * Builds a progress window entirely in code and lets a running operation write its caption, two
 * text lines and bar through small setters. The constructor creates each widget the setters touch,
 * so they work before the window is shown. Whether the window may close is decided anew at each
 * close query from the public flag, which the operation can change at any time.
 */
#include "core/services/fortschritt.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"

TFFortschritt::TFFortschritt(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FFortschritt"));
    setFormStyle(mv::vcl::FormStyle::StayOnTop);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    zDesignCategoryName = QStringLiteral("STANDARD");
    zQuorFormSave = smNo;
    setCaption(QStringLiteral("Fortschritt"));
    resize(420, 130);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);
    ipFortschritt = new mv::comp::TInfoPanel(this);
    ipFortschritt->setObjectName(QStringLiteral("ipFortschritt"));
    ipFortschritt->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptBorderPanel);
    auto* l = new QVBoxLayout(ipFortschritt);
    lbl_FortschrittText = new QLabel(QStringLiteral("---"), ipFortschritt);
    lbl_FortschrittText->setObjectName(QStringLiteral("lbl_FortschrittText"));
    lbl_FortschrittStep = new QLabel(QStringLiteral("---"), ipFortschritt);
    lbl_FortschrittStep->setObjectName(QStringLiteral("lbl_FortschrittStep"));
    prb_FortschrittStep = new QProgressBar(ipFortschritt);
    prb_FortschrittStep->setObjectName(QStringLiteral("prb_FortschrittStep"));
    prb_FortschrittStep->setToolTip(QStringLiteral("Fortschritt Verteilung auf Aufträge."));
    // The lower end stays 0; SetMax replaces only the upper one. A maximum of 0 gives the range 0
    // to 0, which Qt draws as a busy indicator.
    prb_FortschrittStep->setRange(0, 100);
    prb_FortschrittStep->setValue(0);
    l->addWidget(lbl_FortschrittText);
    l->addWidget(lbl_FortschrittStep);
    l->addWidget(prb_FortschrittStep);
    haupt->addWidget(ipFortschritt);
}

void TFFortschritt::SetTitel(const QString& Text)
{
    setCaption(Text);
}

void TFFortschritt::SetText(const QString& Text)
{
    lbl_FortschrittText->setText(Text);
}

void TFFortschritt::SetSchrittText(const QString& Text)
{
    lbl_FortschrittStep->setText(Text);
}

void TFFortschritt::SetPosition(int Position)
{
    // QProgressBar ignores a value outside its range: with the maximum still at 100, position 150
    // leaves the bar unchanged, so SetMax has to come first.
    prb_FortschrittStep->setValue(Position);
}

void TFFortschritt::SetMax(int Max)
{
    prb_FortschrittStep->setMaximum(Max);
}

bool TFFortschritt::closeQuery()
{
    // While the flag is false the base class is not asked at all.
    return Schliessen_Erlaubt && TFQuorForm_MV::closeQuery();
}
