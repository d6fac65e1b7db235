#pragma once
// "Save database changes": asked when a document window closes while its
// data source holds edits that are not in the master database. The button
// pressed is the answer; the close box and Escape count as Cancel.

#include "datamerge/dialogs/buttondialog.h"

class frmQuitDatabase : public vlm::ButtonDialog {
    Q_OBJECT
public:
    explicit frmQuitDatabase(QWidget *parent = nullptr);
};
