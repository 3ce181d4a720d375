/*
 * Holds the three default tables (resource, config and strings) as raw XML string constants, and
 * the tests compare the files the game writes against these bytes one for one. The resource text
 * begins with the three UTF-8 byte-order-mark bytes, and the strings text is UTF-8 Cyrillic, so
 * any edit here, down to whitespace or a final newline, changes the expected output of every first
 * start. Each entry is an element whose value sits in a var attribute. The config and strings
 * tables are indented with tabs. The resource table is not indented.
 */
#pragma once

// The three built-in table files exactly as a first start must write them.

inline const char DEFAULT_RESOURCE_XML[] = "\xEF\xBB\xBF"
                                           R"xml(<?xml version="1.0"?>
<resource>
<progress_file var="Progress.xml" />
<fonts>
<big_font var="Font_big.fnt" space="-8" />
<font var="PuzzleComix.fnt" space="-6" />
<font_loading var="Font_big.fnt" space="-8" />
<font_expense var="numbers.fnt" space="-8" />
</fonts>
<packs>
<loading_pack var="DATA/loading" />
<menu_pack var="DATA/menu" />
<book_pack var="DATA/book" />
<level_pack var="DATA/level" />
<pocket_pack var="DATA/pocket" />
<gui_pack var="DATA/gui" />
<trofei_pack var="DATA/trofei" />
<effects_pack var="DATA/effects" />
<fonts_pack var="DATA/fonts" />
<music_pack var="DATA/music" />
<pre_pack var="DATA/pre" />
<low_pack var="DATA/low" />
<hi_pack var="DATA/hi" />
<mid_pack var="DATA/mid" />
</packs>
<main_screen>
<up_panel var="up_panel.png" />
<menu_panel var="menu_panel.png" />
<button_top var="top_button.png" />
<button_trophy var="trophy_button.png" />
<button_compleat var="compleate_button.png" />
<button_play var="play_button.png" />
<button_cut var="cut_button.png" />
<button_exit var="exit_button.png" />
<button_settings var="settings_button.png" />
<border var="Border.png" />
<pencils var="left_corner.png" />
<USB_flash_drive var="right_corner.png" />
<white_plain var="white_plain.png" />
<shadow var="QSadow.png" />
<save_delete var="button_trash.png" />
<next_page var="button_right.png" />
<prev_page var="button_left.png" />
<linoleum var="lenolium.jpg" />
</main_screen>
<book>
<b1_1 var="1-1.png" />
<b1_2 var="1-2.png" />
<b1_3 var="1-3.png" />
<b2_1 var="2-1.png" />
<b2_2 var="2-2.png" />
<b2_3 var="2-3.png" />
<b3_1 var="3-1.png" />
<b3_2 var="3-2.png" />
<b3_3 var="3-3.png" />
<b4_1 var="4-1.png" />
<b4_2 var="4-2.png" />
<b4_3 var="4-3.png" />
<b5_1 var="5-1.png" />
<b5_2 var="5-2.png" />
<b5_3 var="5-3.png" />
</book>
<particle>
<snow var="1trackbar_but.png" />
<blow var="cursor_stars1.png" />
<bonus var="bonus.png" />
<ice var="ice_piece.png" />
</particle>
<cursor var="Cursor.png" />
<gallery_button var="gallery_button.png" />
<gui>
<ok_button var="button_ok.png" />
<cancel_button var="button_cancel.png" />
<flat var="button_flat.png" />
<slider_plus var="slider_right.png" />
<slider_minus var="slider_left.png" />
<slider var="slider_3.png" />
<check_box var="checkbox_button.png" />
<window_mini var="window_mini.png" />
<window var="window_standart.png" />
</gui>
<window_trophy>
<back var="trofi_fon.png" />
<magnifer var="zoom.png" />
<file_extemsion var=".png" />
<collector var="trofi_sobiratel" />
<jigsaw_master var="trofi_master" />
<endurence var="trofi_terpenie" />
<meditation var="trofi_meditaciya" />
<inconstancy var="trofi_nepostoyanstvo" />
<sage var="trofi_mudrec" />
<lord var="trofi_povelitel.png" />
</window_trophy>
<window_liders>
<back var="liderboard_fon.png" />
<table var="liderboard_tablica.png" />
<under_table var="under_table.png" />
</window_liders>
<window_change_player>
<back var="players_fon.png" />
<item var="players_stroke.png" />
<list_back var="Names_back.jpg" />
<edit_box var="edit_name_box.png" />
</window_change_player>
<window_settings>
<violin var="violin.png" />
<gear var="gear.png" />
<fortepiano var="fortepiano.png" />
</window_settings>
<window_scores var="score_fon.png" />
<window_change_resolution var="select_fon.png" />
<change_puzzle_screen var="check_rotate.png" />
<exit_question var="ExitQ.png" />
<save_question var="window_save_fon.png" />
<choice_color_back var="window_standart_2_2.png" />
<up_score_punel var="score_panel.png" />
<change_player var="change_player.png" />
<rotation_text var="rotation_text.png" />
<play_panel>
<panel var="PlayPanel.png" />
<exit var="exit_button.png" />
<frame var="button_ghost.png" />
<hint var="button_hint.png" />
<image var="button_image.png" />
<sort var="button_sort.png" />
<magnifer var="button_magnifier.png" />
<border var="button_border.png" />
<settings var="settings_button.png" />
</play_panel>
<fly_frame>
<x1 var="x1_button.png" />
<x2 var="x2_button.png" />
<x3 var="x3_button.png" />
<close var="close_button.png" />
</fly_frame>
<pocket>
<button var="button_pocket.png" />
<p2_1 var="pocket2-1.png" />
<p1_2 var="pocket1-2.png" />
<p1_1 var="pocket1-1.png" />
<p2_2 var="pocket2-2.png" />
</pocket>
<level_win>
<complit var="complit_tablica.png" />
<replay var="button_replay.png" />
<rot_yes var="complit_rotation.png" />
<rot_no var="complit_no_rotation.png" />
</level_win>
<loading_screen>
<background var="loadwin.png" />
<gear var="Loading.png" />
</loading_screen>
<author_screen>
<blue_pic var="avtor_fon.png" />
</author_screen>
<faq_screen>
<mouse var="windows_FAQ_fon2.png" />
<pocket var="windows_FAQ_fon1.png" />
<mouse_2 var="windows_FAQ_fon3.png" />
</faq_screen>
<sound>
<button_disabled var="button_disabled.ogg" />
<button_over var="button_over.ogg" />
<button_play_press var="button_play_press.ogg" />
<button_press var="button_press.ogg" />
<close_pocket var="close_pocket.ogg" />
<element_arrive var="element_arrive.ogg" />
<element_connection_high var="element_connection_high.ogg" />
<element_connection_med var="element_connection_med.ogg" />
<element_connection_low var="element_connection_low.ogg" />
<element_pickup var="element_pickup.ogg" />
<element_put var="element_put.ogg" />
<element_rotation var="element_rotation.ogg" />
<element_rotation_wrong var="element_rotation_wrong.ogg" />
<game_01 var="game_01.ogg" />
<game_02 var="game_02.ogg" />
<groups_arrive var="groups_arrive.ogg" />
<gui_click var="gui_click.ogg" />
<level_win var="level_win.ogg" />
<puzzle_over var="puzzle_over.ogg" />
<puzzle_selection var="puzzle_selection.ogg" />
<tools_hint var="tools_hint.ogg" />
<tools_sort var="tools_sort.ogg" />
<use_pocket var="use_pocket.ogg" />
<window_close var="window_close.ogg" />
<window_open var="window_open.ogg" />
<tools_on var="tools_on.ogg" />
<tools_off var="tools_off.ogg" />
</sound>
</resource>
)xml";

// Colours are written as signed 32-bit decimals. The tests read font_main_color back as
// static_cast<int32_t>(0xFF2E4577) and black_transluvent as 0x99000010, and color_background_3 as
// -1. The loader holds the layout values under book, and some top-level ones, to a range, and the
// range tests rewrite the first `<key var="` of this text up to the next quote. For that reason
// each key must appear here once. The tests also rely on trofy/sage_6 being the last entry, so
// that reading it means the whole file was parsed.
inline const char DEFAULT_CONFIG_XML[] = R"xml(<?xml version="1.0"?>
<config>
	<white_splain_extra var="70" />
	<font_main_color var="-13744777" />
	<button_hint_color_border var="-13312" />
	<button_hint_color_back var="-1996488705" />
	<black_transluvent var="-1728053232" />
	<button_sokand_cancel_identy var="0.45" />
	<max_save var="150" />
	<delete_saves var="0" />
	<time_for_reset_video_mode var="15" />
	<time_for_show_hint_frame_choise var="0.3" />
	<color_background_0 var="-10795" />
	<color_background_1 var="-2818109" />
	<color_background_2 var="-6968323" />
	<color_background_3 var="-1" />
	<book>
		<max_frame_rotation var="0" />
		<offset_from_page var="65" />
		<size_of_frames_in_percent var="0.6" />
		<count_pixel_for_frame var="20" />
		<count_pixel_for_frames_offset var="-20" />
		<frames_extra_boundbox var="1.3" />
		<opt_size_ULX var="0.1" />
		<opt_size_ULY var="0.15" />
		<opt_size_DRX var="0.9" />
		<opt_size_DRY var="0.85" />
	</book>
	<trofy>
		<collector_1 var="10" />
		<collector_2 var="100" />
		<collector_3 var="1000" />
		<collector_4 var="10000" />
		<collector_5 var="1000000" />
		<jigsaw_master_1 var="10000" />
		<jigsaw_master_2 var="100000" />
		<jigsaw_master_3 var="1000000" />
		<endurence_1 var="10" />
		<endurence_2 var="100" />
		<endurence_3 var="500" />
		<endurence_4 var="1000" />
		<meditation_1 var="3600" />
		<meditation_2 var="18000" />
		<meditation_3 var="36000" />
		<meditation_4 var="180000" />
		<inconstancy_1 var="1" />
		<inconstancy_2 var="5" />
		<inconstancy_3 var="10" />
		<inconstancy_4 var="20" />
		<sage_1 var="5" />
		<sage_2 var="10" />
		<sage_3 var="15" />
		<sage_4 var="30" />
		<sage_5 var="50" />
		<sage_6 var="100" />
	</trofy>
</config>
)xml";

inline const char DEFAULT_STRINGS_XML[] = R"xml(<?xml version="1.0"?>
<strings>
	<main_header var="Добро пожаловать, %s!" />
	<settings_header var="Настройки" />
	<game_music var="Громкость музыки" />
	<game_sound var="Громкость звука" />
	<game_cursor var="Игровые курсоры" />
	<game_background var="Цвет заднего фона" />
	<score_board_header var="Достижения" />
	<score_board_item_score var="Очки:			%i" />
	<score_board_item_piece var="Частей:	%i" />
	<score_board_item_time var="Время:		%0*i:%0*i" />
	<score_board_item_time_h var="Время:		%0*i:%0*i:%0*i" />
	<down_panelka_options var="Настройки" />
	<down_panelka_score var="Достижения" />
	<down_panelka_play var="Играть" />
	<down_panelka_change var="Изменить" />
	<down_panelka_exit var="Выход" />
	<down_panelka_top var="Лучшие" />
	<down_panelka_trofy var="Трофеи" />
	<lider_board_header var="Лучшие" />
	<default_player_name var="Игрок" />
	<trofey_board_header var="Трофеи" />
	<player_selection_add var="Добавить" />
	<player_selection_del var="Удалить" />
	<new_player_header var="Новый игрок" />
	<new_player_please var="Пожалуйста, введите ваше имя" />
	<dialog_win_header_1 var="Поздравляем!" />
	<dialog_win_header_2 var="Вы собрали пазл" />
	<dialog_win_replay var="Собрать снова" />
	<dialog_win_close var="Завершить" />
	<dialog_win_score var="Очки" />
	<dialog_win_time var="Время" />
	<dialog_win_yes var="Да" />
	<dialog_win_no var="Нет" />
	<dialog_win_rot var="Поворот" />
	<dialog_win_count_piece var="Пазлы" />
	<dialog_select_resolution_header var="Выбор разрешения" />
	<dialog_select_resolution_FS var="На весь экран" />
	<dialog_select_resolution_xga var="1024x768" />
	<dialog_select_resolution_mac_air var="1440x900" />
	<dialog_select_resolution_fullHD var="1920x1080" />
	<dialog_select_resolution_system var="&#10;(системное)" />
	<dialog_apply_resolution var="Подтвердите смену разрешения" />
	<settings_menu_header var="Настройки" />
	<settings_menu_resolution var="Разрешение" />
	<settings_menu_autor var="Авторы" />
	<change_screen_count var="Количество кусочков %i" />
	<change_screen_distort var="Искажение %i" />
	<play_panel_exit var="Выход" />
	<play_panel_border var="Граница" />
	<play_panel_iso var="Образ" />
	<play_panel_help var="Подсказка" />
	<play_panel_fly var="Картинка" />
	<play_panel_sort var="Сортировка" />
	<play_panel_mag var="Лупа" />
	<play_panel_settings var="Настройки" />
	<authors_header var="Авторы" />
	<authors_company_1 var="Tarnhill games" />
	<authors_company_2 var="Quenbrook" />
	<authors_artist var="Художник" />
	<authors_artist_name var="Команда художников" />
	<authors_programmers var="Программисты" />
	<authors_programmers_name var="Программирование&#10;Графика&#10;Звук" />
	<authors_manager var="Менеджер" />
	<authors_manager_name var="Команда разработки" />
	<exit_game var="Выйти?" />
	<save_puzzle var="Сохранить пазл?" />
	<profile_manager_header var="Игроки:" />
	<frame_hint_count_rotate var="Частей:				%i&#10;Вращение:	" />
	<frame_compleat var="&#10;Собрано:			%i%%" />
	<trofey_collector var="Собиратель - можно получить за сбор &#10;10, 100, 1.000, 10.000, 1.000.000 частей" />
	<trofey_jigsow_master var="Мастер JigSaw - можно получить за &#10;10.000, 100.000 и 1.000.000 - очков" />
	<trofey_endurence var="Терпеливость - можно получить за сбор &#10;пазла из 10, 100, 500 и 1.000 частей" />
	<trofey_meditation var="Медитация - можно получить за &#10;1, 5, 10 и 50 часов игры" />
	<trofey_inconstancy var="Непостоянность - можно получить за сбор &#10;1, 5, 10 и 20 разных картинок" />
	<trofey_sage var="Мудрец - можно получить за безошибочное соединение &#10;5, 10, 15, 30, 50 и 100 частей подряд" />
	<trofey_lord var="Повелитель JigSaw - можно получить за сбор пазла &#10;минимум из 200 частей не пользуясь никакими&#10;подсказками, сортировками или карманом" />
	<trofey_collector_header var="Собиратель" />
	<trofey_jigsow_master_header var="Мастер JigSaw" />
	<trofey_endurence_header var="Терпеливость" />
	<trofey_meditation_header var="Медитация" />
	<trofey_inconstancy_header var="Непостоянность" />
	<trofey_sage_header var="Мудрец" />
	<trofey_lord_header var="Повелитель JigSaw" />
	<score_up var="счёт: %i" />
	<faq_header var="Подсказка" />
	<faq_about_mouse_rotation var="Для поворота элемента&#10;используйте правую&#10;кнопку мыши." />
	<faq_about_mouse_no_rot var="Чтобы переместить элемент,&#10;щелкните на нем левой кнопкой&#10;мыши, затем перенесите его &#10;в нужное место." />
	<faq_about_pocket var="В верхнем левом углу экрана &#10;находится карман, в который&#10;можно складывать элементы, для&#10;освобождения места на игровой&#10;области при сборе пазла." />
	<book_category_0 var="Пазлы 1" />
	<book_category_1 var="Пазлы 2" />
	<book_category_2 var="Пазлы 3" />
	<book_category_3 var="Пазлы 4" />
	<book_category_4 var="Пазлы 5" />
	<book_category_save var="Сохранения" />
	<other_resolution var="Этот пазл собирался с другим разрешением&#10;возможно текущие размеры экрана не &#10;соответствуют настройкам картинки.&#10;Продолжить?" />
	<change_player var="Выбор игрока" />
	<already_running var="Игра уже запущена.&#10;Закройте её, прежде чем открыть снова." />
	<delete_player_question var="Удалить игрока&#10;%s&#10;со всеми сохранениями?" />
	<save_not_loaded var="Сохранение не удалось открыть:&#10;файл удалён или повреждён." />
	<save_not_written var="Пазл не удалось сохранить:&#10;проверьте место на диске." />
	<save_not_written_denied var="Пазл не удалось сохранить:&#10;нет прав на запись в папку игрока." />
	<save_not_written_read_only var="Пазл не удалось сохранить:&#10;диск открыт только для чтения." />
	<save_not_written_gone var="Пазл не удалось сохранить:&#10;папка игрока не найдена." />
	<save_not_written_error var="Пазл не удалось сохранить:&#10;ошибка записи на диск." />
	<picture_not_loaded var="Картинку пазла не удалось открыть:&#10;файл удалён или повреждён." />
	<data_not_kept var="В папку игры нельзя записать:&#10;настройки, успехи и сохранения&#10;в этот раз не сохранятся." />
	<win_not_recorded var="Победу не удалось записать:&#10;проверьте место на диске." />
	<win_not_recorded_error var="Победу не удалось записать:&#10;ошибка записи на диск." />
	<win_not_recorded_kept var="Победу не удалось записать:&#10;проверьте место на диске.&#10;Пазл остался в сохранениях." />
	<win_not_recorded_kept_error var="Победу не удалось записать:&#10;ошибка записи на диск.&#10;Пазл остался в сохранениях." />
	<fs1 var="DATA/logo1r.png" />
	<fs2 var="DATA/logo2r.png" />
</strings>
)xml";
