/*
 * Builds a notice window in code and fills it from the row on which the shared query
 * qryAutoHinweis currently stands. The constructor creates the controls and binds the query; the
 * caller then runs Hinweis_Anzeigen and shows the window. The window never moves the query, and
 * the document button reads the row again on click, so the query must stay open on that row until
 * the window is closed.
 */
#include "core/notices/autohinweis.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/notices/dialograhmen.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/richtext/rtf.h"

TFAutoHinweis::TFAutoHinweis(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAutoHinweis"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    dialograhmen::fenster(*this);
    setCaption(QStringLiteral("Automatischer Hinweis"));
    resize(560, 460);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);

    ipKopf = dialograhmen::kopf(
        this, QStringLiteral("Automatischer Hinweis"),
        QStringLiteral("Bitte beachten Sie den nachfolgend automatisch erzeugten Hinweis in der nachfolgenden "
                       "Bearbeitung. Zu diesem Hinweis kann ggf. ein Dokument verfügbar sein. Eventuell erhalten Sie "
                       "nach Lesebestätigung des automatischen Hinweis weitere Hinweise."),
        80);
    haupt->addWidget(ipKopf);

    ipHinweis = new mv::comp::TInfoPanel(this);
    ipHinweis->setObjectName(QStringLiteral("ipHinweis"));
    ipHinweis->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptTitlePanel);
    ipHinweis->SetTitle(QStringLiteral("Hinweis"));
    auto* hl = new QVBoxLayout(ipHinweis);
    auto* kopfzeile = new QHBoxLayout;
    imgHinweis = new QLabel(ipHinweis);
    imgHinweis->setObjectName(QStringLiteral("imgHinweis"));
    imgHinweis->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblBezeichnung = new QLabel(ipHinweis);
    lblBezeichnung->setObjectName(QStringLiteral("lblBezeichnung"));
    kopfzeile->addWidget(imgHinweis);
    kopfzeile->addWidget(lblBezeichnung, 1);
    hl->addLayout(kopfzeile);
    reHinweistext = new QTextEdit(ipHinweis);
    reHinweistext->setObjectName(QStringLiteral("reHinweistext"));
    reHinweistext->setReadOnly(true);
    hl->addWidget(reHinweistext, 1);
    // The only panel added with a stretch factor, so spare height goes to the notice text and not
    // to the head, document or footer panel.
    haupt->addWidget(ipHinweis, 1);

    ipDokument = new mv::comp::TInfoPanel(this);
    ipDokument->setObjectName(QStringLiteral("ipDokument"));
    ipDokument->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptTitlePanel);
    ipDokument->SetTitle(QStringLiteral("Zu diesem automatischen Hinweis ist folgendes Dokument hinterlegt"));
    auto* dl = new QHBoxLayout(ipDokument);
    lblDokument = new QLabel(ipDokument);
    lblDokument->setObjectName(QStringLiteral("lblDokument"));
    btn_DokumentOeffnen = new QPushButton(QStringLiteral("Dokument öffnen"), ipDokument);
    btn_DokumentOeffnen->setObjectName(QStringLiteral("btn_DokumentOeffnen"));
    dl->addWidget(lblDokument, 1);
    dl->addWidget(btn_DokumentOeffnen);
    haupt->addWidget(ipDokument);

    // fuss creates the button, stores it in btn_Schliessen and connects it to close(), which is
    // why no connect for it follows below.
    ipFuss = dialograhmen::fuss(this, btn_Schliessen);
    haupt->addWidget(ipFuss);

    dsAutoHinweis = new mv::db::DataSource(this);
    dsAutoHinweis->setObjectName(QStringLiteral("dsAutoHinweis"));
    // The query pointer is taken once, here, so qryAutoHinweis has to exist before the window is
    // created.
    if (_dataGlobal)
        dsAutoHinweis->setDataSet(_dataGlobal->qryAutoHinweis);

    connect(btn_DokumentOeffnen, &QPushButton::clicked, this, [this] { btn_DokumentOeffnenClick(); });
}

void TFAutoHinweis::Hinweis_Anzeigen()
{
    // With no data set, a closed query or no current row the controls keep their present content.
    mv::db::DataSet* q = dsAutoHinweis->dataSet();
    if (!q || !q->active() || q->eof())
        return;
    lblBezeichnung->setText(q->fieldByName(QStringLiteral("BEZ")).asString());
    mv::richtext::setRtf(reHinweistext->document(), q->fieldByName(QStringLiteral("HINWEISTEXT")).asString());
    Dokument_Setzen(q->fieldByName(QStringLiteral("DOKUMENT")).asString());
}

// An empty name hides the whole panel, button included, so a notice without a document offers
// nothing to open.
void TFAutoHinweis::Dokument_Setzen(const QString& Dokument)
{
    const bool mitDokument = !Dokument.isEmpty();
    ipDokument->setVisible(mitDokument);
    lblDokument->setText(Dokument);
}

void TFAutoHinweis::btn_DokumentOeffnenClick()
{
    mv::db::DataSet* q = dsAutoHinweis->dataSet();
    if (!q || !q->active() || q->eof() || !_dataGlobal)
        return;
    QString pfad = q->fieldByName(QStringLiteral("DOKUMENTPFAD")).asString();
    // Either kind of slash counts as a separator: "C:\Doku" becomes "C:\Doku\", while "C:/Doku/"
    // stays as it is before the file name is appended.
    if (!pfad.endsWith(QLatin1Char('\\')) && !pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('\\');
    _Ergebnis_Zeigen(_dataGlobal->_Datei_Oeffnen(pfad + q->fieldByName(QStringLiteral("DOKUMENT")).asString()),
                     QStringLiteral("TFAutoHinweis.btn_DokumentOeffnenClick"));
}

void TFAutoHinweis::doShow()
{
    TFQuorForm_MV::doShow();
    // Read after the base call, so the heading takes the font and colour that the panel title has
    // once the base class has done its part.
    QFont f = ipHinweis->TitleFont();
    lblBezeichnung->setFont(f);
    QPalette pal = lblBezeichnung->palette();
    pal.setColor(QPalette::WindowText, mv::comp::ToQColor(ipHinweis->TitleFontColor()));
    lblBezeichnung->setPalette(pal);
}

void TFAutoHinweis::doClose(mv::vcl::CloseAction& action)
{
    TFQuorForm_MV::doClose(action);
    // Set after the base call so that it overrides whatever action the base chose; the window is
    // then freed on closing and not merely hidden.
    action = mv::vcl::CloseAction::Free;
}

void TFAutoHinweis::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Return is the main key and Enter the one on the keypad. The key is marked handled and not
    // passed on to the base class.
    if (args.key == Qt::Key_Return || args.key == Qt::Key_Enter || args.key == Qt::Key_Escape) {
        args.handled = true;
        close();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
