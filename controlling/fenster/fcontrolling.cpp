/*
 * Builds the controlling window: heading panels on top and a tab widget with one page per kind of
 * evaluation below. The views inside the pages are created only when their page is first opened.
 * Both showing the window and changing the tab end in seiteGewechselt, which creates a view if
 * needed and has it write its texts into the panels the views share.
 */
#include "controlling/fenster/fcontrolling.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "controlling/daten/datacontrolling.h"
#include "controlling/fenster/fkostenstellen.h"
#include "controlling/fenster/fzeitabweichung.h"
#include "core/forms/fensterbau.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

// Sets up the panels and the empty pages, but none of the views, so opening the window does not
// yet fill their filters. The panels must exist before a view is put in, because ansichtEinsetzen
// hands them on.
TFControlling::TFControlling(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FControlling"));
    setCaption(QStringLiteral("Controlling"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zQuorDokuMode = dmIgnorieren;
    zQuorFormSave = smSizePos;
    zQuorSplitterSave = spYes;
    zQuorGridSave = sgYes;
    zQuorActivePageSave = saNo;
    setKeyPreview(true);
    resize(1200, 800);
    // the data of the views lives as long as the program
    if (!_dataControlling)
        new T_dataControlling(qApp);

    auto* haupt = new QVBoxLayout(this);
    InfoPanel_Header = fensterbau::kopf(
        this, QStringLiteral("Aktive Auswertung nach individuellen Kriterien"),
        QStringLiteral("Controlling stellt eine Auswahl bestimmter Auswertungen bereit. Wählen Sie aus der "
                       "Registerleiste die Hauptkategorie der gewünschten Auswertung aus. Aus der Rubrik Auswertungen "
                       "aktivieren Sie die Auswertungsart und geben die Kriterien der Auswertung an. Im rechten "
                       "Fensterbereich erhalten Sie nach der Aktivierung der Auswertung die Daten und eine grafische "
                       "Darstellung der Daten in Form eines Kreis- oder Balkendiagramm. Mit der integrierten "
                       "Druckfunktion können Sie das Diagramm an einen Drucker Ihrer Wahl senden."),
        80, "InfoPanel_Header");
    haupt->addWidget(InfoPanel_Header);
    InfoPanel_FilterInfo = benannt(new mv::comp::TInfoPanel(this), "InfoPanel_FilterInfo");
    InfoPanel_FilterInfo->SetPanelTyp(mv::comp::TPanelTyp::ptSubPanel);
    InfoPanel_FilterInfo->SetHint(QStringLiteral("Zeigt die Beschreibung des aktuell gewählten Filters."));
    InfoPanel_FilterInfo->SetCaption(QStringLiteral("Informationen über den aktuell ausgewählten Filter."));
    InfoPanel_FilterInfo->setMinimumHeight(40);
    haupt->addWidget(InfoPanel_FilterInfo);
    InfoPanel_InfoTicker = benannt(new mv::comp::TInfoPanel(this), "InfoPanel_InfoTicker");
    InfoPanel_InfoTicker->SetPanelTyp(mv::comp::TPanelTyp::ptTitlePanel);
    InfoPanel_InfoTicker->setMinimumHeight(24);
    haupt->addWidget(InfoPanel_InfoTicker);

    page_Auswertung = benannt(new QTabWidget(this), "page_Auswertung");
    AdvOfficePage1 = benannt(new QWidget(page_Auswertung), "AdvOfficePage1");
    auto* info = new QVBoxLayout(AdvOfficePage1);
    auto* hinweis = benannt(new mv::comp::TInfoPanel(AdvOfficePage1), "InfoPanel_Info");
    hinweis->SetCaption(QStringLiteral("Wählen Sie aus dem Register links die gewünschte Auswertung aus."));
    info->addWidget(hinweis);
    info->addStretch(1);
    page_Auswertung->addTab(AdvOfficePage1, QStringLiteral("Info"));
    // Gives each page an empty layout without margins. ansichtEinsetzen adds the view to this
    // layout, so a page meant for a view has to be made here.
    const auto seite = [this](const char* name, const QString& text) {
        auto* s = benannt(new QWidget(page_Auswertung), name);
        auto* l = new QVBoxLayout(s);
        l->setContentsMargins(0, 0, 0, 0);
        page_Auswertung->addTab(s, text);
        return s;
    };
    tsKostenstellen = seite("tsKostenstellen", QStringLiteral("Kostenstellen"));
    tsZeitabweichungen = seite("tsZeitabweichungen", QStringLiteral("Zeitabweichungen"));
    // the turnover statistics are a window of their own
    tsUmsatz = seite("tsUmsatz", QStringLiteral("Umsatz"));
    page_Auswertung->setTabVisible(page_Auswertung->indexOf(tsUmsatz), false);
    page_Auswertung->setCurrentWidget(AdvOfficePage1);
    // Connected only after the pages are added and the info page is current. QTabWidget already
    // reports a change when its first tab is added, and seiteGewechselt compares against page
    // pointers that are not set at that point.
    connect(page_Auswertung, &QTabWidget::currentChanged, this, [this] { seiteGewechselt(); });
    haupt->addWidget(page_Auswertung, 1);
}

TFControlling::~TFControlling()
{
    // the cost-centre view goes first, then the time-deviation view
    delete m_kostenstellen;
    // The views are children of their pages and would be destroyed with them anyway, but only
    // after this body has run; deleting them here fixes the order. A deleted child leaves its
    // parent, so nothing is deleted twice, and a view that was never opened is a null pointer, for
    // which delete does nothing.
    delete m_zeitabweichung;
}

// The tab widget sends no signal for the page that is already current, so the page is handled here
// on showing as well. With the info page in front this creates no view.
void TFControlling::doShow()
{
    TFQuorForm_MV::doShow();
    seiteGewechselt();
    update();
}

// Called once for each view, right after its creation. The panels are handed over before the
// filters are set up, so that a heading set during the set-up already has its panel.
void TFControlling::ansichtEinsetzen(TControllingAnsicht* Ansicht, QWidget* Seite)
{
    Seite->layout()->addWidget(Ansicht);
    Ansicht->Panels_Setzen(InfoPanel_Header, InfoPanel_InfoTicker, InfoPanel_FilterInfo);
    mv::vcl::WaitCursor sanduhr;
    Ansicht->_Filter_Initialisieren();
}

// Creates the view of the current page on the first visit and keeps it for later ones, so its
// filter settings survive a change of tab. The panels are refreshed on each visit because the
// other view may have written to them in between. On the info page no view is chosen, and the
// panels keep the texts they last had.
void TFControlling::seiteGewechselt()
{
    QWidget* s = page_Auswertung->currentWidget();
    TControllingAnsicht* a = nullptr;
    if (s == tsKostenstellen) {
        if (!m_kostenstellen) {
            m_kostenstellen = new TFFrameControllingKostenstellen(tsKostenstellen);
            ansichtEinsetzen(m_kostenstellen, tsKostenstellen);
        }
        a = m_kostenstellen;
    } else if (s == tsZeitabweichungen) {
        if (!m_zeitabweichung) {
            m_zeitabweichung = new TFFrameControllingZeitabweichung(tsZeitabweichungen);
            ansichtEinsetzen(m_zeitabweichung, tsZeitabweichungen);
        }
        a = m_zeitabweichung;
    }
    if (a)
        a->Panels_Aktualisieren();
}
