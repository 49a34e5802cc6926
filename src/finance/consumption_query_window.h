#pragma once
// The consumption of the user picked in the main list, page by page, with the commission each
// purchase earned the agent. Created once; its close button hides it.
#include "finance/consumption_list_window.h"

namespace finance {

class ConsumptionQueryWindow : public ConsumptionListWindow {
    Q_OBJECT
  public:
    // The first query follows 100 ms after creation.
    ConsumptionQueryWindow(QWidget* parent, core::Session& session);

    // Opened again (shown by the opener): the query follows in 500 ms, for the user selected now.
    void ShowAgain();

  protected:
    ui::PageQuery Query(const core::ListState& state) const override;
    void Refresh() override;

  private:
    QPushButton* 按钮EX_刷新代理消费列表;
    std::string shownUser_;  // the user whose records the page number belongs to
};

}  // namespace finance
