/*
 * Holds every interface text as a global C-string pointer, together with a table that pairs each
 * strings.xml element name with its built-in text and the global it fills. ReadStringTable walks
 * that table over a parsed document and stores each text through StoreTableText. Before storing,
 * it checks an edited text's printf conversions against the built-in one using FormatArguments and
 * SameConversions, and falls back to the built-in text when they differ. FindStringFault checks a
 * document first and reports the first text that is missing, empty or not UTF-8.
 * DefaultStringsText and SAVE_DEFAULT_STRINGS produce the built-in XML from the same table, and
 * BuiltInTexts joins the texts so the fonts can be checked against them.
 */
#include "GAME/tables/StringTable.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "GAME/tables/TableText.h"
#include "ST/AtomicFile.h"
#include "ST/Utf8.h"
#include "ST/XmlValues.h"

// The three optional texts stay null until ReadStringTable finds their element, and they stay null
// when it never does, so readers must test them for null.
const char* chTEXT_ERROR_MESSAGE_PLAY_URL = nullptr;
const char* strCopyright1 = nullptr;
const char* strCopyright2 = nullptr;
// Each interface text is null until ReadStringTable stores into it through the STRINGS entry that
// holds its address.
const char* strMainHeader = nullptr;
const char* strSettingsHeader = nullptr;
const char* strGameMusic = nullptr;
const char* strGameSound = nullptr;
const char* strGameCursor = nullptr;
// Its STRINGS entry has no built-in text, so any text strings.xml gives here must carry no printf
// conversions. If it does, the empty built-in text is stored instead.
const char* strGameFastCollector = nullptr;
const char* strGameBackground = nullptr;
const char* strScoreBoardHeader = nullptr;
const char* strScoreBoardItemScore = nullptr;
const char* strScoreBoardItemPiece = nullptr;
const char* strScoreBoardItemTime = nullptr;
const char* strScoreBoardItemTimeH = nullptr;
const char* strDownPanelkaOptions = nullptr;
const char* strDownPanelkaScore = nullptr;
const char* strDownPanelkaPlay = nullptr;
const char* strDownPanelkaChange = nullptr;
const char* strDownPanelkaExit = nullptr;
const char* strDownPanelkaTop = nullptr;
const char* strDownPanelkaTrofy = nullptr;
const char* strLiderBoardHeader = nullptr;
const char* strDefaultPlayerName = nullptr;
const char* strTrofeyBoardHeader = nullptr;
const char* strPlayerSelectionAdd = nullptr;
const char* strPlayerSelectionDel = nullptr;
const char* strNewPlayerHeader = nullptr;
const char* strNewPlayerPlease = nullptr;
const char* strDialogWinHeader1 = nullptr;
const char* strDialogWinHeader2 = nullptr;
const char* strDialogWinReplay = nullptr;
const char* strDialogWinClose = nullptr;
const char* strDialogWinScore = nullptr;
const char* strDialogWinTime = nullptr;
const char* strDialogWinYes = nullptr;
const char* strDialogWinNo = nullptr;
const char* strDialogWinRot = nullptr;
const char* strDialogWinCountPiece = nullptr;
const char* strDialogSelectResolutionHeader = nullptr;
const char* strDialogSelectResolutionFS = nullptr;
const char* strDialogSelectResolutionXga = nullptr;
const char* strDialogSelectResolutionMacAir = nullptr;
const char* strDialogSelectResolutionFullHD = nullptr;
const char* strDialogSelectResolutionSystem = nullptr;
const char* strDialogApplyResolution = nullptr;
const char* strSettingsMenuHeader = nullptr;
const char* strSettingsMenuResolution = nullptr;
const char* strSettingsMenuAutor = nullptr;
const char* strChangeScreenCount = nullptr;
const char* strChangeScreenDistort = nullptr;
const char* strPlayPanelExit = nullptr;
const char* strPlayPanelBorder = nullptr;
const char* strPlayPanelIso = nullptr;
const char* strPlayPanelHelp = nullptr;
const char* strPlayPanelFly = nullptr;
const char* strPlayPanelSort = nullptr;
const char* strPlayPanelMag = nullptr;
const char* strPlayPanelSettings = nullptr;
const char* strAuthorsHeader = nullptr;
const char* strAuthorsCompany1 = nullptr;
const char* strAuthorsCompany2 = nullptr;
const char* strAuthorsArtist = nullptr;
const char* strAuthorsArtistName = nullptr;
const char* strAuthorsProgrammers = nullptr;
const char* strAuthorsProgrammersName = nullptr;
const char* strAuthorsManager = nullptr;
const char* strAuthorsManagerName = nullptr;
const char* strExitGame = nullptr;
const char* strSavePuzzle = nullptr;
const char* strProfileManagerHeader = nullptr;
const char* strFrameHintCountRotate = nullptr;
const char* strFrameCompleat = nullptr;
const char* strTrofeyCollector = nullptr;
const char* strTrofeyJigsowMaster = nullptr;
const char* strTrofeyEndurence = nullptr;
const char* strTrofeyMeditation = nullptr;
const char* strTrofeyInconstancy = nullptr;
const char* strTrofeySage = nullptr;
const char* strTrofeyLord = nullptr;
const char* strTrofeyCollectorHeader = nullptr;
const char* strTrofeyJigsowMasterHeader = nullptr;
const char* strTrofeyEndurenceHeader = nullptr;
const char* strTrofeyMeditationHeader = nullptr;
const char* strTrofeyInconstancyHeader = nullptr;
const char* strTrofeySageHeader = nullptr;
const char* strTrofeyLordHeader = nullptr;
const char* strScoreUp = nullptr;
const char* strFaqHeader = nullptr;
const char* strFaqAboutMouseRotation = nullptr;
const char* strFaqAboutMouseNoRot = nullptr;
const char* strFaqAboutPocket = nullptr;
const char* strBookCategory0 = nullptr;
const char* strBookCategory1 = nullptr;
const char* strBookCategory2 = nullptr;
const char* strBookCategory3 = nullptr;
const char* strBookCategory4 = nullptr;
const char* strBookCategorySave = nullptr;
const char* strOtherResolution = nullptr;
const char* strChangePlayer = nullptr;
const char* strSaveNotLoaded = nullptr;
const char* strSaveNotWritten = nullptr;
const char* strSaveNotWrittenDenied = nullptr;
const char* strSaveNotWrittenReadOnly = nullptr;
const char* strSaveNotWrittenGone = nullptr;
const char* strSaveNotWrittenError = nullptr;
const char* strDataNotKept = nullptr;
const char* strWinNotRecorded = nullptr;
const char* strWinNotRecordedError = nullptr;
const char* strWinNotRecordedKept = nullptr;
const char* strWinNotRecordedKeptError = nullptr;
const char* strPictureNotLoaded = nullptr;
const char* strAlreadyRunning = nullptr;
const char* strDeletePlayerQuestion = nullptr;

namespace {

// key is both the XML element name and the name printed in load messages; value is the default
// text and also the reference format an edited text is compared with.
struct STRING_ENTRY {
    const char* key;
    const char* value; // null: not in the built-in file
    // Address of the global that ReadStringTable overwrites with the stored copy of the chosen
    // text.
    const char** text;
};

// The built-in texts, in the order of the built-in file. The credits name no person.
const STRING_ENTRY STRINGS[] = {
    {"main_header", "Добро пожаловать, %s!", &strMainHeader},
    {"settings_header", "Настройки", &strSettingsHeader},
    {"game_music", "Громкость музыки", &strGameMusic},
    {"game_sound", "Громкость звука", &strGameSound},
    {"game_cursor", "Игровые курсоры", &strGameCursor},
    {"game_fast_collector", nullptr, &strGameFastCollector},
    {"game_background", "Цвет заднего фона", &strGameBackground},
    {"score_board_header", "Достижения", &strScoreBoardHeader},
    {"score_board_item_score", "Очки:\t\t\t%i", &strScoreBoardItemScore},
    {"score_board_item_piece", "Частей:\t%i", &strScoreBoardItemPiece},
    {"score_board_item_time", "Время:\t\t%0*i:%0*i", &strScoreBoardItemTime},
    {"score_board_item_time_h", "Время:\t\t%0*i:%0*i:%0*i", &strScoreBoardItemTimeH},
    {"down_panelka_options", "Настройки", &strDownPanelkaOptions},
    {"down_panelka_score", "Достижения", &strDownPanelkaScore},
    {"down_panelka_play", "Играть", &strDownPanelkaPlay},
    {"down_panelka_change", "Изменить", &strDownPanelkaChange},
    {"down_panelka_exit", "Выход", &strDownPanelkaExit},
    {"down_panelka_top", "Лучшие", &strDownPanelkaTop},
    {"down_panelka_trofy", "Трофеи", &strDownPanelkaTrofy},
    {"lider_board_header", "Лучшие", &strLiderBoardHeader},
    {"default_player_name", "Игрок", &strDefaultPlayerName},
    {"trofey_board_header", "Трофеи", &strTrofeyBoardHeader},
    {"player_selection_add", "Добавить", &strPlayerSelectionAdd},
    {"player_selection_del", "Удалить", &strPlayerSelectionDel},
    {"new_player_header", "Новый игрок", &strNewPlayerHeader},
    {"new_player_please", "Пожалуйста, введите ваше имя", &strNewPlayerPlease},
    {"dialog_win_header_1", "Поздравляем!", &strDialogWinHeader1},
    {"dialog_win_header_2", "Вы собрали пазл", &strDialogWinHeader2},
    {"dialog_win_replay", "Собрать снова", &strDialogWinReplay},
    {"dialog_win_close", "Завершить", &strDialogWinClose},
    {"dialog_win_score", "Очки", &strDialogWinScore},
    {"dialog_win_time", "Время", &strDialogWinTime},
    {"dialog_win_yes", "Да", &strDialogWinYes},
    {"dialog_win_no", "Нет", &strDialogWinNo},
    {"dialog_win_rot", "Поворот", &strDialogWinRot},
    {"dialog_win_count_piece", "Пазлы", &strDialogWinCountPiece},
    {"dialog_select_resolution_header", "Выбор разрешения", &strDialogSelectResolutionHeader},
    {"dialog_select_resolution_FS", "На весь экран", &strDialogSelectResolutionFS},
    {"dialog_select_resolution_xga", "1024x768", &strDialogSelectResolutionXga},
    {"dialog_select_resolution_mac_air", "1440x900", &strDialogSelectResolutionMacAir},
    {"dialog_select_resolution_fullHD", "1920x1080", &strDialogSelectResolutionFullHD},
    {"dialog_select_resolution_system", "\n(системное)", &strDialogSelectResolutionSystem},
    {"dialog_apply_resolution", "Подтвердите смену разрешения", &strDialogApplyResolution},
    {"settings_menu_header", "Настройки", &strSettingsMenuHeader},
    {"settings_menu_resolution", "Разрешение", &strSettingsMenuResolution},
    {"settings_menu_autor", "Авторы", &strSettingsMenuAutor},
    {"change_screen_count", "Количество кусочков %i", &strChangeScreenCount},
    {"change_screen_distort", "Искажение %i", &strChangeScreenDistort},
    {"play_panel_exit", "Выход", &strPlayPanelExit},
    {"play_panel_border", "Граница", &strPlayPanelBorder},
    {"play_panel_iso", "Образ", &strPlayPanelIso},
    {"play_panel_help", "Подсказка", &strPlayPanelHelp},
    {"play_panel_fly", "Картинка", &strPlayPanelFly},
    {"play_panel_sort", "Сортировка", &strPlayPanelSort},
    {"play_panel_mag", "Лупа", &strPlayPanelMag},
    {"play_panel_settings", "Настройки", &strPlayPanelSettings},
    {"authors_header", "Авторы", &strAuthorsHeader},
    {"authors_company_1", "Tarnhill games", &strAuthorsCompany1},
    {"authors_company_2", "Quenbrook", &strAuthorsCompany2},
    {"authors_artist", "Художник", &strAuthorsArtist},
    {"authors_artist_name", "Команда художников", &strAuthorsArtistName},
    {"authors_programmers", "Программисты", &strAuthorsProgrammers},
    {"authors_programmers_name", "Программирование\nГрафика\nЗвук", &strAuthorsProgrammersName},
    {"authors_manager", "Менеджер", &strAuthorsManager},
    {"authors_manager_name", "Команда разработки", &strAuthorsManagerName},
    {"exit_game", "Выйти?", &strExitGame},
    {"save_puzzle", "Сохранить пазл?", &strSavePuzzle},
    {"profile_manager_header", "Игроки:", &strProfileManagerHeader},
    {"frame_hint_count_rotate", "Частей:\t\t\t\t%i\nВращение:\t", &strFrameHintCountRotate},
    {"frame_compleat", "\nСобрано:\t\t\t%i%%", &strFrameCompleat},
    {"trofey_collector", "Собиратель - можно получить за сбор \n10, 100, 1.000, 10.000, 1.000.000 частей",
     &strTrofeyCollector},
    {"trofey_jigsow_master", "Мастер JigSaw - можно получить за \n10.000, 100.000 и 1.000.000 - очков",
     &strTrofeyJigsowMaster},
    {"trofey_endurence", "Терпеливость - можно получить за сбор \nпазла из 10, 100, 500 и 1.000 частей",
     &strTrofeyEndurence},
    {"trofey_meditation", "Медитация - можно получить за \n1, 5, 10 и 50 часов игры", &strTrofeyMeditation},
    {"trofey_inconstancy", "Непостоянность - можно получить за сбор \n1, 5, 10 и 20 разных картинок",
     &strTrofeyInconstancy},
    {"trofey_sage",
     "Мудрец - можно получить за безошибочное соединение \n5, 10, 15, 30, 50 и 100 частей подряд",
     &strTrofeySage},
    {"trofey_lord",
     "Повелитель JigSaw - можно получить за сбор пазла \nминимум из 200 частей не пользуясь "
     "никакими\nподсказками, сортировками или карманом",
     &strTrofeyLord},
    {"trofey_collector_header", "Собиратель", &strTrofeyCollectorHeader},
    {"trofey_jigsow_master_header", "Мастер JigSaw", &strTrofeyJigsowMasterHeader},
    {"trofey_endurence_header", "Терпеливость", &strTrofeyEndurenceHeader},
    {"trofey_meditation_header", "Медитация", &strTrofeyMeditationHeader},
    {"trofey_inconstancy_header", "Непостоянность", &strTrofeyInconstancyHeader},
    {"trofey_sage_header", "Мудрец", &strTrofeySageHeader},
    {"trofey_lord_header", "Повелитель JigSaw", &strTrofeyLordHeader},
    {"score_up", "счёт: %i", &strScoreUp},
    {"faq_header", "Подсказка", &strFaqHeader},
    {"faq_about_mouse_rotation", "Для поворота элемента\nиспользуйте правую\nкнопку мыши.",
     &strFaqAboutMouseRotation},
    {"faq_about_mouse_no_rot",
     "Чтобы переместить элемент,\nщелкните на нем левой кнопкой\nмыши, затем перенесите его \nв нужное "
     "место.",
     &strFaqAboutMouseNoRot},
    {"faq_about_pocket",
     "В верхнем левом углу экрана \nнаходится карман, в который\nможно складывать элементы, "
     "для\nосвобождения места на игровой\nобласти при сборе пазла.",
     &strFaqAboutPocket},
    {"book_category_0", "Пазлы 1", &strBookCategory0},
    {"book_category_1", "Пазлы 2", &strBookCategory1},
    {"book_category_2", "Пазлы 3", &strBookCategory2},
    {"book_category_3", "Пазлы 4", &strBookCategory3},
    {"book_category_4", "Пазлы 5", &strBookCategory4},
    {"book_category_save", "Сохранения", &strBookCategorySave},
    {"other_resolution",
     "Этот пазл собирался с другим разрешением\nвозможно текущие размеры экрана не \nсоответствуют "
     "настройкам картинки.\nПродолжить?",
     &strOtherResolution},
    {"change_player", "Выбор игрока", &strChangePlayer},
    {"already_running", "Игра уже запущена.\nЗакройте её, прежде чем открыть снова.", &strAlreadyRunning},
    {"delete_player_question", "Удалить игрока\n%s\nсо всеми сохранениями?", &strDeletePlayerQuestion},
    {"save_not_loaded", "Сохранение не удалось открыть:\nфайл удалён или повреждён.", &strSaveNotLoaded},
    {"save_not_written", "Пазл не удалось сохранить:\nпроверьте место на диске.", &strSaveNotWritten},
    {"save_not_written_denied", "Пазл не удалось сохранить:\nнет прав на запись в папку игрока.",
     &strSaveNotWrittenDenied},
    {"save_not_written_read_only", "Пазл не удалось сохранить:\nдиск открыт только для чтения.",
     &strSaveNotWrittenReadOnly},
    {"save_not_written_gone", "Пазл не удалось сохранить:\nпапка игрока не найдена.", &strSaveNotWrittenGone},
    {"save_not_written_error", "Пазл не удалось сохранить:\nошибка записи на диск.", &strSaveNotWrittenError},
    {"picture_not_loaded", "Картинку пазла не удалось открыть:\nфайл удалён или повреждён.",
     &strPictureNotLoaded},
    {"data_not_kept",
     "В папку игры нельзя записать:\nнастройки, успехи и сохранения\nв этот раз не сохранятся.",
     &strDataNotKept},
    {"win_not_recorded", "Победу не удалось записать:\nпроверьте место на диске.", &strWinNotRecorded},
    {"win_not_recorded_error", "Победу не удалось записать:\nошибка записи на диск.",
     &strWinNotRecordedError},
    {"win_not_recorded_kept",
     "Победу не удалось записать:\nпроверьте место на диске.\nПазл остался в сохранениях.",
     &strWinNotRecordedKept},
    {"win_not_recorded_kept_error",
     "Победу не удалось записать:\nошибка записи на диск.\nПазл остался в сохранениях.",
     &strWinNotRecordedKeptError},
};

// Parallel to OPTIONAL_TEXTS by index. The loop in ReadStringTable counts exactly 3, so adding a
// key means changing both arrays and that count.
const char* const OPTIONAL_KEYS[] = {"error_play_url", "copyright1", "copyright2"};
const char** const OPTIONAL_TEXTS[] = {&chTEXT_ERROR_MESSAGE_PLAY_URL, &strCopyright1, &strCopyright2};

// One entry per conversion: its flags, width and precision as written, then one letter per
// argument it takes: i int, u unsigned, f double, s string, p pointer. A literal width or
// precision must match the reference too, or a text could ask printf for a gigabyte of
// padding in every frame. False for anything our callers never pass.
bool FormatArguments(const char* text, std::string& out) {
    // Builds a signature per conversion. For example, "%0*i:%0*i" gives "i%0*i" twice: the star's
    // int comes first, then '%', the flags and width text "0*", and the letter for the converted
    // value.
    for (const char* s = text; *s; ++s) {
        if (*s != '%') continue;
        // Steps past the '%'. A following '%' is the literal "%%", which takes no argument.
        ++s;
        if (*s == '%') continue;
        const char* conversion = s;
        // The apostrophe is the POSIX thousands-grouping flag; every flag is kept as written in
        // the signature.
        while (*s && strchr("-+ #0'", *s))
            ++s;
        // A star width takes an int argument before the converted value, so its letter is recorded
        // ahead of the conversion's own letter.
        if (*s == '*') {
            out += 'i';
            ++s;
        } else {
            while (*s >= '0' && *s <= '9')
                ++s;
        }
        // Precision is handled like width: a star adds an int argument, and digits are only
        // skipped here so they can be copied below.
        if (*s == '.') {
            ++s;
            if (*s == '*') {
                out += 'i';
                ++s;
            } else {
                while (*s >= '0' && *s <= '9')
                    ++s;
            }
        }
        // The text ended inside a conversion, as in a trailing "%" or "%5", which printf cannot
        // use.
        if (!*s) return false;
        out += '%';
        // Copies flags, width and precision as written, so "%5i" and "%500000000i" give different
        // signatures and fail to match.
        out.append(conversion, s);
        switch (*s) {
        case 'd':
        case 'i':
        // A %c argument is passed as an int after default promotion, so it gets the same letter as
        // %d and %i.
        case 'c':
            out += 'i';
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            out += 'u';
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            out += 'f';
            break;
        case 's':
            out += 's';
            break;
        case 'p':
            out += 'p';
            break;
        default: // %n, length modifiers, positional arguments, %m, broken conversions
            return false;
        }
    }
    // A text with no conversions leaves out unchanged, which is why a comparison against ""
    // accepts only texts free of conversions.
    return true;
}

// Copies as much of text as fits into the title field, never splitting a UTF-8 character.
void CopyTitle(char* title, size_t titleSize, const char* text) {
    // A null or zero-sized field is left untouched; text itself must be non-null because strlen
    // reads it.
    if (!title || titleSize == 0) return;
    size_t n = strlen(text);
    // Example: titleSize 8 and "Привет" (12 bytes, 2 per letter). n becomes 7, which is the second
    // byte of "в", so n steps back to 6 and "При" is copied.
    if (n > titleSize - 1) {
        n = titleSize - 1;
        // text[n] is the first byte left out; while it is a continuation byte (10xxxxxx), the cut
        // moves left so the copy ends before a lead byte.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    memcpy(title, text, n);
    title[n] = '\0';
}

// Well-formed UTF-8 (no overlong forms, no surrogates): a damaged byte in a Cyrillic text
// seldom leaves it so, and the interface would draw it garbled.
bool IsUtf8(const char* text) {
    // Utf8Character gives the byte length of the character at text + i, or 0 when it is malformed.
    // The loop advances by that length, and an empty text counts as valid.
    const size_t size = std::strlen(text);
    uint32_t code = 0;
    for (size_t i = 0, length = 0; i < size; i += length)
        if ((length = Utf8Character(text + i, size - i, code)) == 0) return false;
    return true;
}

} // namespace

// Both texts must parse. A reference that FormatArguments rejects makes every text fail, even one
// identical to it. Two texts without conversions both give empty signatures and match.
bool SameConversions(const char* text, const char* reference) {
    std::string textArgs, referenceArgs;
    if (!FormatArguments(text, textArgs) || !FormatArguments(reference, referenceArgs)) return false;
    return textArgs == referenceArgs;
}

// Follows table order and skips entries without a built-in text. Repeated texts are appended each
// time, and the optional texts and the window title are not included.
std::string BuiltInTexts() {
    std::string all;
    for (const STRING_ENTRY& entry : STRINGS)
        if (entry.value) all += entry.value;
    return all;
}

// Writes one element per entry that has a built-in text, with the text in its "var" attribute.
// Entries without one are omitted, which FindStringFault allows.
std::string DefaultStringsText() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("strings");
    for (const STRING_ENTRY& entry : STRINGS)
        if (entry.value) root.append_child(entry.key).append_attribute("var").set_value(entry.value);
    // fs1 and fs2 are written with fixed image paths, but nothing in this file reads them back.
    root.append_child("fs1").append_attribute("var").set_value("DATA/logo1r.png");
    root.append_child("fs2").append_attribute("var").set_value("DATA/logo2r.png");
    return XmlSaveString(doc, "\t", pugi::format_indent);
}

// The result of the write is discarded, so a failed write leaves no trace here.
void SAVE_DEFAULT_STRINGS() {
    // The loader looks for the file afterwards and reads the built-in bytes when it is missing.
    (void)WriteFileAtomic("strings.xml", DefaultStringsText());
}

// Expects the strings element as the document's first child. The title changes only when wnd_name
// is present, and every STRINGS global is overwritten on each call.
void ReadStringTable(const pugi::xml_document& doc, char* title, size_t titleSize) {
    pugi::xml_node root = doc.first_child();
    if (pugi::xml_node name = root.child("wnd_name")) CopyTitle(title, titleSize, XmlAttrText(name, "value"));

    for (const STRING_ENTRY& entry : STRINGS) {
        // The code dereferences the result without a null test, so it relies on a missing element
        // or attribute giving an empty text.
        const char* text = XmlAttrText(root.child(entry.key), "var");
        // Entries without a built-in text are compared with "", so they accept only texts without
        // conversions.
        const char* builtIn = entry.value ? entry.value : "";
        // A missing text stays empty (it prints nothing); an edited one must take the arguments
        // its callers pass, or printf would read what was never passed.
        if (*text && !SameConversions(text, builtIn)) {
            // Example: an edited score_board_item_time of "Время: %i" gives the signature "%i",
            // not "i%0*ii%0*i", so this message is printed and the built-in text is used.
            printf("strings.xml: %s keeps its built-in text\n", entry.key);
            // The fallback is the built-in text, whose conversions match what callers pass by
            // construction; an empty text is stored as is because it prints nothing.
            text = builtIn;
        }
        *entry.text = StoreTableText(text);
    }

    // 3 is the length of both OPTIONAL_KEYS and OPTIONAL_TEXTS.
    for (size_t i = 0; i < 3; ++i) {
        pugi::xml_node node = root.child(OPTIONAL_KEYS[i]);
        // An absent element leaves the global as it was: null on the first load.
        if (!node) continue;
        const char* text = XmlAttrText(node, "var");
        // The copyright lines are drawn as formats without arguments; the exit-link text is not.
        if (OPTIONAL_TEXTS[i] != &chTEXT_ERROR_MESSAGE_PLAY_URL && !SameConversions(text, "")) {
            printf("strings.xml: %s keeps no text\n", OPTIONAL_KEYS[i]);
            text = "";
        }
        *OPTIONAL_TEXTS[i] = StoreTableText(text);
    }
}

// Checks the table in order and stops at the first fault; a default-constructed TABLE_FAULT means
// none was found.
TABLE_FAULT FindStringFault(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.first_child();
    for (const STRING_ENTRY& entry : STRINGS) {
        pugi::xml_node node = root.child(entry.key);
        // A text the built-in file lacks may be missing: it was empty all along.
        if (!entry.value && !node) continue;
        // An element missing for a text that has a built-in version.
        if (!node) return {TABLE_FAULT::NO_ELEMENT, entry.key};
        const pugi::xml_attribute var = node.attribute("var");
        // The element exists but lacks the "var" attribute that ReadStringTable reads.
        if (!var) return {TABLE_FAULT::NO_VAR, entry.key};
        // Only texts with a built-in version must be non-empty; those without one were empty in
        // the built-in file and may stay so.
        if (entry.value && *var.value() == '\0') return {TABLE_FAULT::EMPTY_VAR, entry.key};
        // Every present "var" text, including ones that may be empty, must be well-formed UTF-8.
        if (!IsUtf8(var.value())) return {TABLE_FAULT::NOT_UTF8, entry.key};
    }
    for (const char* key : OPTIONAL_KEYS)
        if (!IsUtf8(XmlAttrText(root.child(key), "var"))) return {TABLE_FAULT::NOT_UTF8, key};
    // The window title is read from the "value" attribute, not "var", matching what
    // ReadStringTable copies.
    if (!IsUtf8(XmlAttrText(root.child("wnd_name"), "value"))) return {TABLE_FAULT::NOT_UTF8, "wnd_name"};
    return {};
}
