#pragma once
// The value sets shared by the base forms, the form companion and the
// layout store.
#include <QString>

// how a form treats documents dropped on it for filing
enum TDokumentMode { dmIgnorieren, dmAkzeptieren, dmAblehnen };
// which of position and size a form keeps
enum TFormSaveMode { smNo, smSize, smPos, smSizePos };
enum TSplitterSave { spNo, spYes };
enum TGridSave { sgNo, sgYes };
using TwwGridSave = TGridSave;
enum TActivePageSave { saNo, saYes };

// the kind of record a document-archive group belongs to
enum TDMS_GruppenTyp {
    gt_None,
    gt_Artikel_Stamm,
    gt_Material_Stamm,
    gt_Kostenstellen_Stamm,
    gt_Kunden_Stamm,
    gt_Lieferanten_Stamm,
    gt_Vorgang_Stamm,
    gt_Bestellung,
    gt_Vorkalkulation_Artikel,
    gt_Nachkalkulation_Auftrag,
    gt_Anfrage_Von_Kunde,
    gt_Angebot_Kunde,
    gt_Lieferschein_An_Lieferant,
    gt_Lieferschein_An_Kunde,
    gt_Auftrag_Kunde,
    gt_Rechnung_Eingang,
    gt_Rechnung_Ausgang,
    gt_Zahlung_Eingang,
    gt_Personal_Stamm,
    gt_Fertigungsauftrag_Intern_Stamm,
    gt_QSBericht,
    gt_Erstmusterpruefbericht
};

// the points of a form's life a companion reports to its server
enum TRegisterFormTyps {
    rft_None,
    rft_OnCreate,
    rft_OnAfterConstruction,
    rft_OnActivate,
    rft_OnDeactivate,
    rft_OnShow,
    rft_OnClose_Query,
    rft_OnClose,
    rft_OnBeforeDestruction,
    rft_OnDestory
};
// "rft_None" … "rft_OnDestory"
QString RegisterFormTypsName(TRegisterFormTyps typ);

// The registry key under which a form class keeps its layout.
inline QString FormularSchluessel(const QString& klassenName)
{
    return QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\") + klassenName;
}
