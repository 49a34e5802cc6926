#pragma once
// The kind box of the user list: what is listed. Four fixed items, then one per region name;
// opening its list plays the click sound.
#include <QComboBox>
#include <functional>

namespace mainwindow {

inline const QString kCombinedItem = QStringLiteral("推荐+子级代理");
inline const QString kRecommendedItem = QStringLiteral("推荐代理");
inline const QString kSubUsersItem = QStringLiteral("子级代理");
inline const QString kRegionalItem = QStringLiteral("区域代理");
// Items 1 to 3 (1-based) run the recommended query; 4 and on the regional one.
inline constexpr int kFixedKindItems = 4;

class KindBox : public QComboBox {
    Q_OBJECT
  public:
    KindBox(QWidget* parent, const QString& objectName, QRect geometry, std::function<void()> opened);

    // 1-based, as the grid's rows; 0 with no item.
    int Selection() const { return currentIndex() + 1; }
    void showPopup() override;

  private:
    std::function<void()> opened_;
};

}  // namespace mainwindow
