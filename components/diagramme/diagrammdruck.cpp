#include "components/diagramme/diagrammdruck.h"

#include <QAction>
#include <QChartView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

void _Diagrammseite_Drucken(QPrinter* Drucker, const TDiagrammseite& Zeichnen)
{
    QPainter maler;
    if (!Drucker || !Zeichnen || !maler.begin(Drucker))
        return;
    // the painter's origin is the corner of the printable area
    const QRectF seite = Drucker->pageLayout().paintRectPixels(Drucker->resolution());
    Zeichnen(maler, QRectF(QPointF(0, 0), seite.size()));
}

namespace {

QAction* aktion(QToolBar* leiste, const char* name, const QString& text)
{
    QAction* a = leiste->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

} // namespace

TFDiagrammVorschau::TFDiagrammVorschau(const QString& Titel, TDiagrammseite Zeichnen, QWidget* owner)
    : mv::vcl::Form(owner), m_zeichnen(std::move(Zeichnen)), m_drucker(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("FDiagrammVorschau"));
    setCaption(Titel);
    m_drucker->setPageOrientation(QPageLayout::Landscape);
    m_drucker->setDocName(Titel);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new QToolBar(this);
    leiste->setObjectName(QStringLiteral("tb_Vorschau"));
    act_Seitenbreite = aktion(leiste, "act_Seitenbreite", QStringLiteral("Seitenbreite"));
    act_GanzeSeite = aktion(leiste, "act_GanzeSeite", QStringLiteral("Ganze Seite"));
    act_Vergroessern = aktion(leiste, "act_Vergroessern", QStringLiteral("Vergrößern"));
    act_Verkleinern = aktion(leiste, "act_Verkleinern", QStringLiteral("Verkleinern"));
    leiste->addSeparator();
    act_Hochformat = aktion(leiste, "act_Hochformat", QStringLiteral("Hochformat"));
    act_Querformat = aktion(leiste, "act_Querformat", QStringLiteral("Querformat"));
    leiste->addSeparator();
    act_Drucken = aktion(leiste, "act_Drucken", QStringLiteral("Drucken"));
    act_Schliessen = aktion(leiste, "act_Schliessen", QStringLiteral("Schließen"));
    v->addWidget(leiste);
    Vorschau = new QPrintPreviewWidget(m_drucker.get(), this);
    Vorschau->setObjectName(QStringLiteral("Vorschau"));
    v->addWidget(Vorschau, 1);
    resize(900, 650);

    connect(Vorschau, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { Seite_Drucken(p); });
    connect(act_Seitenbreite, &QAction::triggered, Vorschau, &QPrintPreviewWidget::fitToWidth);
    connect(act_GanzeSeite, &QAction::triggered, Vorschau, &QPrintPreviewWidget::fitInView);
    connect(act_Vergroessern, &QAction::triggered, Vorschau, [this] { Vorschau->zoomIn(); });
    connect(act_Verkleinern, &QAction::triggered, Vorschau, [this] { Vorschau->zoomOut(); });
    connect(act_Hochformat, &QAction::triggered, Vorschau, &QPrintPreviewWidget::setPortraitOrientation);
    connect(act_Querformat, &QAction::triggered, Vorschau, &QPrintPreviewWidget::setLandscapeOrientation);
    connect(act_Drucken, &QAction::triggered, this, [this] { Drucken(); });
    connect(act_Schliessen, &QAction::triggered, this, [this] { close(); });
}

TFDiagrammVorschau::~TFDiagrammVorschau() = default;

void TFDiagrammVorschau::Seite_Drucken(QPrinter* Drucker) const
{
    _Diagrammseite_Drucken(Drucker, m_zeichnen);
}

void TFDiagrammVorschau::Drucken()
{
    QPrintDialog dialog(m_drucker.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Vorschau->print();
    if (isModal())
        setModalResult(mv::vcl::mrOk);
}

void _Vorschau_Drucken(QWidget* Besitzer, const QString& Titel, const TDiagrammseite& Zeichnen)
{
    std::unique_ptr<TFDiagrammVorschau> f(mv::vcl::createForm<TFDiagrammVorschau>(Titel, Zeichnen, Besitzer));
    f->showModal();
}

void _Diagramm_Drucken(QChartView* Diagramm, const QString& Titel, QWidget* Besitzer)
{
    _Vorschau_Drucken(Besitzer, Titel,
                      [Diagramm](QPainter& p, const QRectF& ziel) { _Diagrammansicht_Zeichnen(Diagramm, p, ziel); });
}
