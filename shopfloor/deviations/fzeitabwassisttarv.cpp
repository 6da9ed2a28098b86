#include "shopfloor/deviations/fzeitabwassisttarv.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/services/shellziel.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shopfloor/variants/datazeittarv.h"

using fensterbau::benannt;

namespace {

void farbe(QWidget* w, const QColor& c)
{
    w->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
}

} // namespace

TFZeitAbwAssistTarv::TFZeitAbwAssistTarv(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FZeitAbwAssistTarv"));
    setClassName(QStringLiteral("TFZeitAbwAssistTarv"));
    setCaption(QStringLiteral("Zeitabweichung begründen"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(620, 520);
    auto* v = new QVBoxLayout(this);
    InfoPanel = fensterbau::kopf(this, QStringLiteral("Warum wurde die Vorgabezeit überschritten?"),
                                 QStringLiteral("Bitte mit <return> oder Doppelklick Grund auswählen und evtl. "
                                                "ergänzenden Text erfassen."),
                                 40);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    v->addWidget(InfoPanel);
    lAbwMinutenProzent = benannt(new QLabel(this), "lAbwMinutenProzent");
    lAbweichungHinweistext = benannt(new QLabel(this), "lAbweichungHinweistext");
    lAbweichungHinweistext->setWordWrap(true);
    lAbweichungHinweistext->setTextFormat(Qt::RichText);
    // a link in the hint opens a document, never a program
    connect(lAbweichungHinweistext, &QLabel::linkActivated, this,
            [](const QString& link) { _Shell_Dokument_Oeffnen(link); });
    v->addWidget(lAbwMinutenProzent);
    v->addWidget(lAbweichungHinweistext);

    ta_Gruende = fensterbau::transaktion(this, "ta_Gruende");
    qryGruende = benannt(new mv::db::Query(this), "qryGruende");
    qryGruende->setTransaction(ta_Gruende);
    qryGruende->setSql(QStringLiteral(
        "select G.* from ZEITABW_GRUENDE G where G.ANZEIGE = 'J' and G.ART = :cArt order by G.GRUND"));
    dsGruende = benannt(new mv::db::DataSource(this), "dsGruende");
    dsGruende->setDataSet(qryGruende);
    gridGruende = benannt(new mv::comp::TwowDBGrid(this), "gridGruende");
    _Raster_Einrichten(gridGruende, dsGruende,
                       {{QStringLiteral("GRUND"), QStringLiteral("Grund"), false, QColor(), 40},
                        {QStringLiteral("TEXTEINGABE"), QStringLiteral("Texteingabe"), false, QColor(), 14}});
    gridGruende->KeyField = QStringLiteral("NUMMER");
    gridGruende->installEventFilter(this);
    gridGruende->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { GrundWaehlen(); };
    v->addWidget(gridGruende, 1);

    lGrundGewaehlt = benannt(new QLabel(this), "lGrundGewaehlt");
    lTexteingabeHinweis = benannt(new QLabel(this), "lTexteingabeHinweis");
    richedGrundText = benannt(new QTextEdit(this), "richedGrundText");
    richedGrundText->setAcceptRichText(false);
    richedGrundText->setEnabled(false);
    richedGrundText->setMaximumHeight(100);
    v->addWidget(lGrundGewaehlt);
    v->addWidget(lTexteingabeHinweis);
    v->addWidget(richedGrundText);
    connect(richedGrundText, &QTextEdit::textChanged, this, [this] {
        if (m_texteingabe == QLatin1String("zwingend"))
            btnFertig->setEnabled(!richedGrundText->toPlainText().trimmed().isEmpty());
    });

    auto* knoepfe = new QHBoxLayout;
    btnFertig = fensterbau::knopf(this, QStringLiteral("btnFertig"), QStringLiteral("fertig F4"));
    btnFertig->setEnabled(false);
    btnVerbrauchAbbruch = fensterbau::knopf(this, QStringLiteral("btnVerbrauchAbbruch"), QStringLiteral("Abbr. esc"));
    knoepfe->addStretch();
    knoepfe->addWidget(btnFertig);
    knoepfe->addWidget(btnVerbrauchAbbruch);
    v->addLayout(knoepfe);
    connect(btnFertig, &QPushButton::clicked, this, [this] { btnFertigClick(); });
    connect(btnVerbrauchAbbruch, &QPushButton::clicked, this, [this] { btnVerbrauchAbbruchClick(); });
}

TFZeitAbwAssistTarv::~TFZeitAbwAssistTarv() = default;

T_dataZeitTarv* TFZeitAbwAssistTarv::daten() const
{
    return Daten ? Daten : _dataZeitTarv;
}

void TFZeitAbwAssistTarv::doShow()
{
    TFQuorForm_MV::doShow();
    T_dataZeitTarv* d = daten();
    const TZeitAbwGesamt abw = d ? d->ZeitAbw : TZeitAbwGesamt{};
    const bool ueber = abw.AbwProzent >= 0;
    lAbwMinutenProzent->setText(QStringLiteral("Abweichung: %1 Minuten = %2 %")
                                    .arg(QString::number(abw.AbwMinuten, 'f', 2), QString::number(abw.AbwProzent, 'f', 2)));
    lAbweichungHinweistext->setText(abw.Hinweistext);
    const QColor c = abw.AbwMinuten > 0 ? QColor(Qt::red) : QColor(Qt::blue);
    InfoPanel->SetTitle(abw.AbwMinuten > 0 ? QStringLiteral("Warum wurde die Vorgabezeit überschritten?")
                                             : QStringLiteral("Warum wurde die Vorgabezeit unterschritten?"));
    farbe(lAbwMinutenProzent, c);
    farbe(lAbweichungHinweistext, c);
    fensterbau::anbinden({ta_Gruende}, {qryGruende});
    try {
        ta_Gruende->ensureActive();
        qryGruende->close();
        qryGruende->paramByName(QStringLiteral("cArt"))
            .setAsString(ueber ? QStringLiteral("Überschreitung") : QStringLiteral("Unterschreitung"));
        qryGruende->open();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryGruende, QStringLiteral("TFZeitAbwAssistTarv.FormCreate()"), e);
    }
    gridGruende->setFocus();
}

void TFZeitAbwAssistTarv::GrundWaehlen()
{
    if (!qryGruende->active() || qryGruende->isEmpty())
        return;
    m_grundNr = qryGruende->fieldByName(QStringLiteral("NUMMER")).asInteger();
    m_grund = qryGruende->fieldByName(QStringLiteral("GRUND")).asString();
    m_texteingabe = qryGruende->fieldByName(QStringLiteral("TEXTEINGABE")).asString().trimmed();
    lGrundGewaehlt->setText(QLatin1Char('"') + m_grund + QLatin1Char('"'));
    richedGrundText->clear();
    richedGrundText->setEnabled(false);
    btnFertig->setEnabled(false);
    if (m_texteingabe == QStringLiteral("möglich")) {
        lTexteingabeHinweis->setText(QStringLiteral("Beschreibung möglich:"));
        farbe(lTexteingabeHinweis, Qt::darkGreen);
        btnFertig->setEnabled(true);
        richedGrundText->setEnabled(true);
        richedGrundText->setFocus();
    } else if (m_texteingabe == QLatin1String("zwingend")) {
        lTexteingabeHinweis->setText(QStringLiteral("Beschreibung erforderlich: !!"));
        farbe(lTexteingabeHinweis, Qt::red);
        richedGrundText->setEnabled(true);
        richedGrundText->setFocus();
    } else {
        lTexteingabeHinweis->setText(QStringLiteral("Beschreibung nicht möglich"));
        farbe(lTexteingabeHinweis, Qt::gray);
        btnFertig->setEnabled(true);
        btnFertig->setFocus();
    }
}

void TFZeitAbwAssistTarv::btnFertigClick()
{
    if (!btnFertig->isEnabled())
        return;
    if (T_dataZeitTarv* d = daten())
        d->ZeitAbw_Begruendung(true, m_grundNr, m_grund + QStringLiteral(": ") + richedGrundText->toPlainText());
    setModalResult(mv::vcl::mrOk);
    close();
}

void TFZeitAbwAssistTarv::btnVerbrauchAbbruchClick()
{
    if (T_dataZeitTarv* d = daten())
        d->ZeitAbw_Begruendung(false);
    setModalResult(mv::vcl::mrCancel);
    close();
}

bool TFZeitAbwAssistTarv::eventFilter(QObject* o, QEvent* e)
{
    if (o == gridGruende && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            GrundWaehlen();
            return true;
        }
    }
    return TFQuorForm_MV::eventFilter(o, e);
}

void TFZeitAbwAssistTarv::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 && btnFertig->isEnabled()) {
        btnFertigClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        btnVerbrauchAbbruchClick();
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

void TFZeitAbwAssistTarv::doClose(mv::vcl::CloseAction& action)
{
    qryGruende->close();
    fensterbau::abschliessen(ta_Gruende);
    TFQuorForm_MV::doClose(action);
}
