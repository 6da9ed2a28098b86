#pragma once
// TFTopsAuftrag_Liste: the pick list of the nesting jobs ("Liste F8" of the
// job form), the last 100 jobs, highest first; "Alle Tops-Aufträge
// auflisten" (Ctrl+F5) lists every job. It hands back the picked job
// number as its choice.
#include "core/forms/listenfenster.h"

class TFTopsAuftrag_Liste : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFTopsAuftrag_Liste")
public:
    Q_INVOKABLE explicit TFTopsAuftrag_Liste(QWidget* owner = nullptr);
    ~TFTopsAuftrag_Liste() override;

    void _Alle_TA_Auflisten();
    // "Abbrechen" on an empty list tells and keeps the list open
    void Auswahl_Abbrechen() override;

    QPushButton* btn_AlleAuflisten;

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    bool m_alle = false;
};
