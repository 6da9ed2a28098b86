#pragma once
// TFSperre ("Aktive Datensatzsperren in Moltrevo"): the record locks of table
// SPERRE, newest first per area, with "Sperre auflösen" (the highlighted
// lock, through T_dataSperre._Sperre_Loeschen with area, record, user,
// application handle and form handle in that order) and "Alle Sperren
// auflösen". An administration window: it needs the administrator mode.
#include "core/forms/listenfenster.h"

class T_dataSperre;

class TFSperre : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFSperre(QWidget* owner = nullptr);

    QPushButton* btnSperreAufloesen;
    QPushButton* btnAlleSperrenAufloesen;

    void btnSperreAufloesenClick();
    void btnAlleSperrenAufloesenClick();

protected:
    QString Reihenfolge() const override;
    void FormCreate() override;

private:
    T_dataSperre* sperre();
    T_dataSperre* m_eigene = nullptr;
};
