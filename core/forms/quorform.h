#pragma once
// TFQuorForm: the older base form, kept for a few windows. It registers
// itself directly with the program-wide data module (open-forms register and
// the data module's own copy of the open-form limit), keeps its layout in the
// registry itself — position and size stored by mode, splitter positions,
// grid layouts, active pages — and offers two commands in its system menu:
// 61952 "Anzeige zurücksetzen (Standardeinstellungen)" and 61954 "offene
// Tabellen anzeigen".
//
// The three save modes zQuorFormSave, zQuorSplitterSave and zQuorGridSave
// are forced on by the set-up; a form changes them in FormCreate if at all.
#include <QHash>
#include <QPointer>
#include <QRect>

#include "core/forms/formtypen.h"
#include "platform/vcl/form.h"

class QSplitter;

class TFQuorForm : public mv::vcl::Form {
    Q_OBJECT
public:
    enum : int { cmdAnzeigeZuruecksetzen = 61952, cmdTrenner = 61953, cmdOffeneTabellen = 61954 };

    explicit TFQuorForm(QWidget* owner = nullptr);
    ~TFQuorForm() override;

    TDokumentMode zQuorDokuMode = dmIgnorieren;
    TFormSaveMode zQuorFormSave = smSizePos;
    TSplitterSave zQuorSplitterSave = spYes;
    TGridSave zQuorGridSave = sgYes;
    TActivePageSave zQuorActivePageSave = saNo;

    bool LayoutFlagAn() const;
    bool Registriert() const { return m_registriert; }

    // the positions of a split control's splitters (1 to 3), in pixels from
    // its left (top) edge
    static QList<int> SplitterPositionen(const QSplitter* splitter);
    static void SplitterPositionenSetzen(QSplitter* splitter, const QList<int>& positionen);

protected:
    virtual void FormCreate() {}

    void initialize() override;
    void doCreate() final;
    void doShow() override;
    void doActivate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;
    bool systemCommand(int id) override;

private:
    void layoutLaden();
    void layoutSpeichern();
    void aktiveSeitenLaden();
    QList<QSplitter*> splitter() const;

    QRect m_geladen;
    QHash<QString, QList<int>> m_splitterGeladen;
    QHash<QString, QString> m_gridsGeladen;
    bool m_aktiveSeitenGeladen = false;
    bool m_registriert = false;
    bool m_createGelaufen = false;
    bool m_eingerichtet = false;
};
