-- Headless Neovim with the editors/neovim set-up opens a sample program with
-- one error and reads the server's diagnostic and a completion list.
-- Run as: nvim --headless -u NONE --cmd 'set rtp+=editors/neovim' -c 'luafile THIS' with
-- ZENTRIK_LSP, ZENTRIK_GAME_DIR, ZENTRIK_BOTS_DIR and WORK_DIR (a scratch folder) in the environment.
local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end

require('zentrik').setup({ cmd = { os.getenv('ZENTRIK_LSP'), '--home', os.getenv('ZENTRIK_GAME_DIR') } })
-- A sample program in a folder named "zentrik", as a player's are, with one line the game does not know.
local folder = os.getenv('WORK_DIR') .. '/zentrik'
vim.fn.mkdir(folder, 'p')
local program = vim.fn.readfile(os.getenv('ZENTRIK_BOTS_DIR') .. '/hunter.txt')
table.insert(program, 'move forwards')
vim.fn.writefile(program, folder .. '/hunter.txt')
vim.cmd('edit ' .. vim.fn.fnameescape(folder .. '/hunter.txt'))
local buffer = vim.api.nvim_get_current_buf()
check(vim.bo[buffer].filetype == 'quellish', 'filetype is ' .. vim.bo[buffer].filetype)

local arrived = vim.wait(20000, function() return #vim.diagnostic.get(buffer) > 0 end, 50)
check(arrived, 'no diagnostics arrived')
local diagnostics = vim.diagnostic.get(buffer)
check(#diagnostics == 1, 'diagnostics: ' .. vim.inspect(diagnostics))
if #diagnostics > 0 then
  check(diagnostics[1].message == 'Unrecognized command: move forwards', 'message: ' .. diagnostics[1].message)
  check(diagnostics[1].lnum == vim.api.nvim_buf_line_count(buffer) - 1, 'line: ' .. diagnostics[1].lnum)
end

local params = { textDocument = { uri = vim.uri_from_bufnr(buffer) }, position = { line = 0, character = 0 } }
local replies = vim.lsp.buf_request_sync(buffer, 'textDocument/completion', params, 20000) or {}
local labels = {}
for _, reply in pairs(replies) do
  for _, item in ipairs((reply.result or {}).items or reply.result or {}) do labels[item.label] = true end
end
check(labels['move forward'] and labels['#cur_fuel'] and labels['~v1'], 'completion: ' .. vim.inspect(vim.tbl_keys(labels)))

if #failures > 0 then
  io.stderr:write(table.concat(failures, '\n') .. '\n')
  vim.cmd('cquit 1')
end
io.stdout:write('neovim: diagnostic and completion as expected\n')
vim.cmd('qall!')
