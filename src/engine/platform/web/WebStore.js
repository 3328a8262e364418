// The page's storage for the store backend (WebStore.cpp): one localStorage record per store.
Module.qmStore = {
    read: function(key) {
        try {
            var text = window.localStorage.getItem(key);
            return {value: text === null ? '' : text};
        } catch (e) {
            return {error: String(e && e.name ? e.name + ': ' + e.message : e)};
        }
    },
    write: function(key, text) {
        try {
            window.localStorage.setItem(key, text);
            return '';
        } catch (e) {
            return String(e && e.name ? e.name + ': ' + e.message : e);
        }
    },
    setAside: function(key) {
        try {
            var text = window.localStorage.getItem(key);
            for (var n = 1; n < 1000; ++n) {
                var name = key + '.corrupt-' + n;
                if (window.localStorage.getItem(name) === null) {
                    window.localStorage.setItem(name, text);
                    return name;
                }
            }
        } catch (e) {
        }
        return '';
    },
};
