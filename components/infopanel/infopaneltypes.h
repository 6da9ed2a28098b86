#pragma once
// The vocabulary of the section panel: its roles, states, preset side titles,
// frame and in-place bar places, and the VCL-style alignment of a control in
// its parent. The member order is the order forms and stored layouts use.
#include <QString>

namespace mv::comp {

enum class TPanelTyp {
    ptUnKnown, ptStaticPanel, ptDynamicPanel, ptHeadLinePanel, ptBorderPanel, ptSubPanel,
    ptWindowFooterPanel, ptSplitterPanel, ptFramePanel, ptTitlePanel, ptContainerBoxPanel,
    ptSectionBoxPanel, ptTextBoxPanel, ptContextHelpPanel, ptButtonPanel
};

enum class TPanelStatus { psExpanded, psCollapsed };

enum class TSideTitleTexte {
    sttNone, sttInfo, sttOptionen, sttWeitereInfo, sttWeitereOptionen, sttFilter,
    sttFiltereinstellungen, sttWeitereFiltereinstellungen, sttMenue
};

enum class TBorderLineSide { bls_Outer, bls_Inner, bls_Middle };

enum class TInplaceBarOrientation { ibo_None, ibo_Left, ibo_Right, ibo_Top, ibo_Bottom };

// where a control sits in its parent's client area (the parent arranges it)
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// horizontal place of a caption (the class library's TAlignment; named apart
// from the data grid's own copy of it)
enum class TTextAlignment { taLeftJustify, taRightJustify, taCenter };

// vertical place of a title in a title band
enum class TTextLayout { tlTop, tlCenter, tlBottom };

// the names as forms and layouts write them ("ptDynamicPanel")
QString PanelTypName(TPanelTyp t);
QString PanelStatusName(TPanelStatus s);

} // namespace mv::comp
