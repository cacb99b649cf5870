#pragma once
// The search window driven as the reader drives it, for scenario tests: a text typed and Enter
// pressed, a scope chosen, a result clicked; and what the reader sees of it.

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTest>
#include <string>

#include "platform/qt_text.h"
#include "ui/controls/sk_edit_box.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_list_box.h"
#include "ui/controls/sk_radio_button.h"
#include "ui/script/sk_stract.h"

namespace remont::test {

class SearchWindowDriver {
 protected:
  // The search window's script and its results list; set them before the calls below.
  ui::TSkStract* script_ = nullptr;
  ui::TSkListBox* list_ = nullptr;

  // Checks the scope's radio button (none: leaves the scope), types text into "edit_find" and
  // presses Enter there.
  void Search(const char* utf8, const char* scope = nullptr) {
    if (scope) QTest::mouseClick(script_->GetRadioButton(scope), Qt::LeftButton, {}, QPoint(4, 8));
    ui::TSkEditBox* edit = script_->GetEditBox("edit_find");
    edit->setText(QString::fromUtf8(utf8));
    QTest::keyClick(edit, Qt::Key_Return);
  }
  std::string Status() const { return platform::FromQ(script_->GetLabel("label_status")->text()); }
  QStringList Titles() const {
    QStringList titles;
    for (int i = 0; i < list_->count(); ++i) titles << list_->item(i)->text();
    return titles;
  }
  bool PanelShown() const { return !script_->GetControl("panel_results")->isHidden(); }
  void ClickResult(int row) {
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {},
                      list_->visualItemRect(list_->item(row)).center());
  }
};

}  // namespace remont::test
