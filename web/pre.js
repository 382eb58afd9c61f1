// Runs before the game starts: where the game finds its assets, font and save folder, the save
// folder brought back from the browser's storage (IndexedDB), and copied back to it after each save
// and whenever the page is hidden or left, so a closed tab keeps everything that was saved.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    ENV.QUILLFEN_ASSETS = '/assets';
    ENV.QUILLFEN_DATA_DIR = '/data';
    ENV.QUILLFEN_FONT = '/fonts/DejaVuSans-Bold.ttf';
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('quillfen-saves');
    FS.syncfs(true, function (error) {
        if (error) {
            Module.printErr('Saved progress could not be read from the browser: ' + error);
        }
        removeRunDependency('quillfen-saves');
    });
});

// Whether to draw at the screen's pixel ratio: yes, unless WebGL runs on a software rasteriser (a
// machine without a GPU). The page's address can say ?ratio=full or ?ratio=one instead.
Module.drawAtScreenRatio = function () {
    var asked = /[?&]ratio=(full|one)/.exec(location.search);
    var renderer = '';
    try {
        var gl = document.createElement('canvas').getContext('webgl');
        var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
        renderer = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
        var lose = gl && gl.getExtension('WEBGL_lose_context');
        if (lose) {
            lose.loseContext();
        }
    } catch (error) {
        renderer = '';
    }
    Module.glRenderer = renderer;
    var full = asked ? asked[1] === 'full' : !/swiftshader|llvmpipe|softpipe|software/i.test(renderer);
    Module.drawRatio = full ? (window.devicePixelRatio || 1) : 1;
    return full;
};

// One copy to the browser's storage at a time; a save made meanwhile asks for one more.
Module.savesSynced = 0;
Module.savesSyncing = false;
var quillfenSyncAgain = false;
Module.syncSaves = function () {
    if (Module.savesSyncing) {
        quillfenSyncAgain = true;
        return;
    }
    Module.savesSyncing = true;
    FS.syncfs(false, function (error) {
        Module.savesSyncing = false;
        if (error) {
            Module.printErr('Progress could not be written to the browser: ' + error);
        } else {
            Module.savesSynced++;
        }
        if (quillfenSyncAgain) {
            quillfenSyncAgain = false;
            Module.syncSaves();
        }
    });
};

function quillfenPageHidden(hidden) {
    if (Module.calledRun && Module._qf_page_hidden) {
        Module._qf_page_hidden(hidden ? 1 : 0);
    }
    if (hidden && Module.calledRun) {
        Module.syncSaves();
    }
}
document.addEventListener('visibilitychange', function () {
    quillfenPageHidden(document.visibilityState === 'hidden');
});
window.addEventListener('pagehide', function () {
    quillfenPageHidden(true);
});

// SDL's audio asks for these two, which this emscripten lacks. Browsers start sound suspended until
// the page is touched: the first touch, click or key resumes it.
Module.printErr = Module.printErr || function (text) {
    console.error(text);
};
function autoResumeAudioContext(context) {
    var events = ['touchstart', 'touchend', 'mousedown', 'keydown'];
    var stop = function () {
        events.forEach(function (name) {
            document.removeEventListener(name, resume, true);
        });
    };
    var resume = function () {
        if (context.state !== 'suspended') {
            stop();
            return;
        }
        context.resume().then(function () {
            if (context.state === 'running') {
                stop();
            }
        });
    };
    events.forEach(function (name) {
        document.addEventListener(name, resume, true);
    });
}
