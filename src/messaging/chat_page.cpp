/*
 * Builds the page that messages are shown in and the markup of a single message. ChatPageWith puts
 * markup into a copy of the one shared template, and ReadShownMessage makes such markup from a
 * record's fields, together with the name and id a reply goes to.
 */
#include "messaging/chat_page.h"

#include "messaging/message_list_rows.h"

namespace messaging {
namespace {

constexpr std::string_view kBodyEnd = "</body>";

// The header line's opening tag; the service's pages have no blank between the style and "color".
constexpr std::string_view kHeaderOpen = "<FONT style=\"FONT-SIZE: 12px; FONT-FAMILY: 宋体\"color=#FFFF00>";

}  // namespace

const std::string& ChatPageTemplate() {
    // Built on the first call and shared from then on.
    static const std::string page =
        "<html>\r\n"
        "<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n"
        "<title></title>\r\n"
        "<style type=\"text/css\">\r\n"
        "<!--\r\n"
        "a:link {\r\n\tcolor: #0000FF;\r\n}\r\n"
        "a:visited {\r\n\tcolor: #0000FF;\r\n}\r\n"
        "a:hover {\r\n\tcolor: #0000FF;\r\n}\r\n"
        "a:active {\r\n\tcolor: #0000FF;\r\n}\r\n"
        "body {\r\n"
        "\tbackground-color: #000000;\r\n"
        "\tborder: 1px solid #006699;\r\n"
        "\toverflow: auto;\r\n"
        "\tmargin-left: 3px;\r\n"
        "\tmargin-top: 3px;\r\n"
        "\tmargin-right: 3px;\r\n"
        "\tmargin-bottom: 3px;\r\n"
        "}\r\n"
        "body,td,th {\r\n\tcolor: #FFFFFF;\r\n}\r\n"
        "-->\r\n"
        "</style>\r\n"
        "</head>\r\n"
        "\r\n"
        "<body>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    return page;
}

std::string ChatPageWith(std::string_view markup) {
    std::string page = ChatPageTemplate();
    // The position is found before the markup goes in, so an end tag inside the markup cannot
    // shift it. The template must keep its body end tag: without it rfind gives npos and insert
    // throws.
    page.insert(page.rfind(kBodyEnd), markup);
    return page;
}

std::optional<ShownMessage> ReadShownMessage(const core::protocol::Fields& fields) {
    // Fields 0 to 3 are read below without another check.
    if (fields.size() <= 3) return std::nullopt;
    ShownMessage shown;
    shown.markup = std::string(kHeaderOpen) + fields[0];
    // Only a record of exactly five fields shows its remark; any other length takes the short
    // header.
    if (fields.size() == 5) {
        shown.markup += " 备注:" + fields[4] + " (" + fields[2] + ") </FONT> <br>";
    } else {
        shown.markup += "(" + fields[2] + ")</FONT> <br>";
    }
    shown.markup += fields[3] + "</br>";
    // The header line keeps the sender as received; only the reply name is exchanged.
    shown.replyName = fields[0] == kSystemSender ? std::string(kAdministratorName) : fields[0];
    shown.replyId = fields[1];
    return shown;
}

}  // namespace messaging
