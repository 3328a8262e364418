/*
 * Builds the name lists from string literals and numbered families and hands them out by const
 * reference. The private helpers append to a vector in call order, and uiFrames, shopFrames and
 * imageFiles use them to assemble the longer lists. The public functions keep each finished list
 * in a local static, so it is built on the first call and the reference stays valid until the
 * program ends. Nothing here touches the disk or looks for duplicate names. The font list declared
 * in the same header is defined in fonts/generate_fonts.cpp.
 */
#include "common/Manifest.h"

#include <initializer_list>

namespace assetgen {

namespace {

// "b_%d.png" for first..last.
void addFamily(std::vector<std::string>& out, const std::string& prefix, int first, int last,
               const std::string& suffix) {
    // Both ends are included, and a first above last adds nothing. Numbers get no leading zeros:
    // "npc_", 1, 9, ".png" gives npc_1.png up to npc_9.png.
    for (int i = first; i <= last; ++i) {
        out.push_back(prefix + std::to_string(i) + suffix);
    }
}

// Copies each literal into its own string at the end of out, so names added earlier keep their
// places.
void add(std::vector<std::string>& out, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        out.emplace_back(n);
    }
}

std::vector<std::string> uiFrames() {
    std::vector<std::string> f;
    add(f, {"huxi_0.png", "t_u_0.png", "t_d.png", "gl_time_bg.png", "gl_pause.png", "gl_zd.png",
            "gl_xue.png"});
    addFamily(f, "b_", 1, 6, ".png");
    add(f, {"bullet_0.png", "bullet_1.png", "headhit.png"});
    addFamily(f, "a_", 1, 4, ".png");
    add(f, {"no_money.png", "no_zd.png", "operation_zhongli.png", "operation_yaogan.png",
            "wshop_life.png", "main_name.png", "main_set.png", "main_about.png", "main_help.png",
            "main_exit.png", "main_start1.png", "main_start2.png", "main_picked.png"});
    addFamily(f, "eve_", 1, 7, ".png");
    // eve_01.png is spelled out because addFamily writes no leading zero; its eve_1.png above is a
    // different name.
    add(f, {"eve_01.png", "lose_left.png", "lose_right.png", "win_left.png", "win_right.png",
            "win_a.png", "win_b.png", "win_c.png", "set_bgadadad.png", "set_easy.png",
            "set_mid.png", "set_hard.png", "set_d0.png", "set_d1.png", "set_d2.png", "set_d3.png",
            "set_on.png", "set_off.png", "help_bg.png"});
    // The suffix is part of the frame name only: these .jpg frames are still listed for the page
    // ui.png.
    addFamily(f, "help_", 1, 4, ".jpg");
    // Frames whose atlas the game leaves open, placed with the controls they belong to.
    add(f, {"hit_0.png", "hit_1.png", "huxi_1.png", "gl_enemy.png", "gl_rect.png",
            "operation_picked.png", "operation_2.png"});
    addFamily(f, "newfresh", 1, 8, ".png");
    add(f, {"ev_picked.png", "tuijian.png"});
    return f;
}

std::vector<std::string> shopFrames() {
    std::vector<std::string> f;
    add(f, {"pause_bg.png", "pause_cuntinue.png", "pause_returnmenupad.png", "fh_bg.png"});
    addFamily(f, "medal_", 1, 5, ".png");
    add(f, {"xg_go.png",
            "shopweapon_bg1.jpg",
            "beizhan.png",
            "shopweaponmoney.png",
            "weaponshop_back.png",
            "shop.png",
            "start.png",
            "wshop_bg.png",
            "wshop.png",
            "p1_1.png",
            "p1_2.png",
            "p2_1.png",
            "p2_2.png",
            "wshop_we_1.png",
            "wshop_we_0.png",
            "wshop_eq_1.png",
            "wshop_eq_0.png",
            "ne_bg.jpg",
            "wshop_m91.png",
            "wshop_sy.png",
            "wshop_m16.png",
            "wshop_aug.png",
            "wshop_jtl.png",
            "wshop_awp.png"});
    addFamily(f, "ep", 1, 6, ".png");
    // The names with a wshop/ prefix are entries of their own: wshop_armed0.png and
    // wshop/wshop_armed0.png are two different frame names.
    add(f, {"wshop_buy0.png", "wshop_buy1.png", "wshop_armed0.png", "wshop_armed1.png",
            "wshop/wshop_armed0.png", "wshop/wshop_armed1.png", "wshop/wshop_buy1.png", "armed.png",
            "m91.png", "sy.png", "m16.png", "aug.png", "jtl.png", "awp.png"});
    // Second family on the ep prefix; the suffix keeps the names apart, ep1_name.png here against
    // ep1.png above.
    addFamily(f, "ep", 1, 6, "_name.png");
    add(f, {"wshop_harm.png", "shopweapon_bg2.png", "fix1.png",       "fix2.png",
            "zd_buy.png",     "scanning.png",       "player_m91.png", "player_sy.png",
            "player_m16.png", "player_aug.png",     "player_jtl.png", "player_awp.png",
            "xg_gk.png",      "xg_bg.png",          "xg_unlock0.png", "xg_unlock1.png",
            "xg_a.png",       "xg_b.png",           "xg_c.png",       "xg_rect.png"});
    addFamily(f, "lmap_", 1, 18, ".png");
    add(f,
        {"fh_ok.png", "fh_close.png", "p_log_bg.png", "besure.png", "p_cancle.png", "isexit.png"});
    return f;
}

std::vector<std::string> imageFiles() {
    std::vector<std::string> f;
    // The folder is part of the prefix, giving maps/map_1.jpg to maps/map_18.jpg.
    addFamily(f, "maps/map_", 1, 18, ".jpg");
    add(f, {"timenum.png", "enemynum.png", "moneynum.png", "shadinum.png", "fixnum.png",
            "shesu.png", "shanghainum.png", "gl_hp_rect.png", "gl_zd_rect.png", "huxi_h.png",
            "zidan_h.png", "fixbar.png", "zhibiao1.png", "naijiu.png", "tuijian.png", "xg_bg1.png",
            "xg_bg2.png", "xg_bg3.png"});
    // Shop pictures the game may load either as frames or as files: ship both.
    add(f, {"shopweapon_bg2.png", "shopweapon_bg1.jpg", "ne_bg.jpg"});
    // The same 18 names are frames in shopFrames, so a change of range belongs in both places.
    addFamily(f, "lmap_", 1, 18, ".png");
    return f;
}

}  // namespace

const std::vector<AtlasNames>& atlasManifest() {
    // Initialising a local static is thread-safe, which matters because main runs the generators
    // on several threads. Entries that leave out the fourth value get palette = false from the
    // struct's default.
    static const std::vector<AtlasNames> atlases = {
        {"ui.plist", "ui.png", uiFrames(), true},
        {"shopandsoon.plist", "shopandsoon.png", shopFrames(), true},
        {"gamelayer.plist", "gamelayer.png", {"0_0.png", "0_1.png", "1_0.png", "1_1.png"}},
        {"jpgs.plist", "jpgs.jpg", {"main_bg.jpg", "eve_bg.jpg", "about.jpg"}},
    };
    return atlases;
}

const std::vector<std::string>& imageFileManifest() {
    static const std::vector<std::string> files = imageFiles();
    return files;
}

const std::vector<std::string>& animationFileManifest() {
    // A lambda called on the spot lets the list be filled in two steps and still be const. The
    // .sprite names come first, so a picture sits nine places after its animation: npc_1.sprite at
    // 0, npc_1.png at 9.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> f;
        addFamily(f, "npc_", 1, 9, ".sprite");
        addFamily(f, "npc_", 1, 9, ".png");
        return f;
    }();
    return files;
}

const std::vector<std::string>& soundFileManifest() {
    static const std::vector<std::string> files = {
        "dianji.mp3",  "button.mp3",      "win.mp3",        "lose.mp3",     "keerte.mp3",
        "shaying.mp3", "m16.mp3",         "b44.mp3",        "jiatelin.mp3", "juji.mp3",
        "maixue.mp3",  "start.mp3",       "maizidan.mp3",   "die.mp3",      "baotou.mp3",
        "xintiao.mp3", "background1.mp3", "background2.mp3"};
    return files;
}

}  // namespace assetgen
