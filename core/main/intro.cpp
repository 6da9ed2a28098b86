#include "core/main/intro.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/main/version.h"
#include "platform/vcl/screen.h"

TFIntro::TFIntro(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FIntro"));
    setFormStyle(mv::vcl::FormStyle::StayOnTop);
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    zQuorFormSave = smNo;
    zQuorSplitterSave = spNo;
    zQuorGridSave = sgNo;
    setCaption(QStringLiteral("Moltrevo"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 24, 24);
    auto* titel = new QLabel(QStringLiteral("Moltrevo"), this);
    titel->setObjectName(QStringLiteral("lTitel"));
    QFont f = titel->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    titel->setFont(f);
    titel->setAlignment(Qt::AlignCenter);
    l->addWidget(titel);
    lCheck = new QLabel(this);
    lCheck->setObjectName(QStringLiteral("lCheck"));
    lCheck->setAlignment(Qt::AlignCenter);
    lCheck->setMinimumWidth(360);
    l->addWidget(lCheck);
    onCreate = [this](mv::vcl::Form&) { lCheck->clear(); };
    onClose = [](mv::vcl::Form&, mv::vcl::CloseAction& a) { a = mv::vcl::CloseAction::Free; };
}

void TFIntro::_Status_Anzeigen(const QString& Text)
{
    QString c = QStringLiteral("Moltrevo ") + (_dataVersion ? _dataVersion->Versionstext : QString());
    if (_dataGlobal)
        c += QLatin1Char(' ') + _dataGlobal->DB_Aenderindex;
    setCaption(c);
    lCheck->setText(Text);
    lCheck->repaint();
    mv::vcl::processMessages();
}

TfrmSplash::TfrmSplash(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFormStyle(mv::vcl::FormStyle::StayOnTop);
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    zQuorFormSave = smNo;
    setCaption(QStringLiteral("Splash"));
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Programm Stammkartei wird geladen!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    l->addWidget(Label1);
    l->addWidget(ProgressBar1);
    l->addWidget(ProgressBar2);
}

void TfrmSplash::SetNeuPosition(int v)
{
    m_position = v;
    ProgressBar1->setValue(v);
    repaint();
}

void TfrmSplash::SetProgramText(const QString& v)
{
    m_text = v.left(255);
    Label1->setText(m_text);
}

void TfrmSplash::doShow()
{
    ProgressBar1->setMaximum(m_max);
    ProgressBar1->setValue(m_position);
    TFQuorForm_MV::doShow();
}
