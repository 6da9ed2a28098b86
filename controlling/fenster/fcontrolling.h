#pragma once
// TFControlling ("Controlling"): the two controlling views on the pages of
// one pager, "Kostenstellen" and "Zeitabweichungen", each made on the first
// visit of its page and kept while the window lives; the window's three
// panels show the headings of the view on top.
#include "core/forms/quorform_mv.h"

class QTabWidget;
class TControllingAnsicht;
class TFFrameControllingKostenstellen;
class TFFrameControllingZeitabweichung;
namespace mv::comp {
class TInfoPanel;
}

class TFControlling : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFControlling")
public:
    Q_INVOKABLE explicit TFControlling(QWidget* owner = nullptr);
    ~TFControlling() override;

    // the views, null until their page was shown
    TFFrameControllingKostenstellen* Kostenstellen() const { return m_kostenstellen; }
    TFFrameControllingZeitabweichung* Zeitabweichung() const { return m_zeitabweichung; }

    QTabWidget* page_Auswertung;
    QWidget* AdvOfficePage1;
    QWidget* tsKostenstellen;
    QWidget* tsZeitabweichungen;
    QWidget* tsUmsatz;
    mv::comp::TInfoPanel* InfoPanel_Header;
    mv::comp::TInfoPanel* InfoPanel_InfoTicker;
    mv::comp::TInfoPanel* InfoPanel_FilterInfo;

protected:
    void doShow() override;

private:
    void seiteGewechselt();
    void ansichtEinsetzen(TControllingAnsicht* Ansicht, QWidget* Seite);

    TFFrameControllingKostenstellen* m_kostenstellen = nullptr;
    TFFrameControllingZeitabweichung* m_zeitabweichung = nullptr;
};
