#pragma once
// Picking the object a task's subject names: the list of the subject kind
// (orders, quotations, purchase documents, invoices, delivery notes,
// articles, customer enquiries, materials) shown modally, its number handed
// back as the subject text.
#include <QString>

class QWidget;

// the picked number as text; empty when nothing was picked or the kind has
// no list (0, 4, 7, 8, 9). A kind that is no number is reported as the
// error "Fehler beim Ermitteln von Betreff!".
QString _Get_BetreffText(const QString& BetreffKz, QWidget* Owner = nullptr);
